// The sound output on Windows: the system's multimedia call, which needs no getting ready.
#include "toolkit/shared/SoundOutput.h"

#include "toolkit/windows/native/SoundCalls.h"

namespace tk::sound_output {

int32_t Play(const std::string&, std::string wave) { return native::sound::PlayInBackground(std::move(wave)) ? 1 : 0; }

void PrepareAfterFirstFrame() {}

}
