// The sound output on Windows: the system's multimedia call, its library loaded once the first
// frame is on the screen.
#include "toolkit/shared/SoundOutput.h"

#include "toolkit/windows/native/SoundCalls.h"

namespace tk::sound_output {

int32_t Play(const std::string&, std::string wave) { return native::sound::PlayInBackground(std::move(wave)) ? 1 : 0; }

void PrepareAfterFirstFrame() { native::sound::LoadAfterFirstFrame(); }

}
