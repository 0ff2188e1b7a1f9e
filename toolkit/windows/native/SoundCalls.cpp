#include "toolkit/windows/native/SoundCalls.h"

#include "toolkit/windows/native/WideText.h"

#include <windows.h>
#include <mmsystem.h>

namespace native::sound {

bool PlayInBackground(const std::string& utf8Path)
{
    // No default sound in place of a file that cannot be played: silence instead.
    return sndPlaySoundW(native::ui::Widen(utf8Path).c_str(), SND_ASYNC | SND_NODEFAULT) != FALSE;
}

}
