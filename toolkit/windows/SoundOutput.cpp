// The sound output on Windows: the system's multimedia call.
#include "toolkit/shared/SoundOutput.h"

#include "toolkit/windows/native/SoundCalls.h"

namespace tk::sound_output {

int32_t Play(const std::string& utf8Path) { return native::sound::PlayInBackground(utf8Path) ? 1 : 0; }

}
