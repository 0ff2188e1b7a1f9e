#pragma once
// Starting a WAV held in memory in the background through the system's multimedia library.
#include <string>

namespace native::sound {
// Stops whatever plays and starts the sound; true when the system took it.
bool PlayInBackground(std::string wave);
}
