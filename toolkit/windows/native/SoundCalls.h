#pragma once
// Starting a WAV file in the background through the system's multimedia library.
#include <string>

namespace native::sound {
// Stops whatever plays and starts the file; true when the system took it.
bool PlayInBackground(const std::string& utf8Path);
}
