#pragma once
// Starting a WAV held in memory in the background through the system's multimedia library.
#include <string>

namespace native::sound {
// Loads the system's multimedia library on a thread of its own once the first frame is painted.
void LoadAfterFirstFrame();
// Stops whatever plays and starts the sound; true when the system took it.
bool PlayInBackground(std::string wave);
}
