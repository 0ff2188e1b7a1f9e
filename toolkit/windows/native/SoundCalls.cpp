#include "toolkit/windows/native/SoundCalls.h"

#include <windows.h>
#include <mmsystem.h>

namespace native::sound {

bool PlayInBackground(std::string wave)
{
    // The system reads the sound from memory while it plays, so the bytes stay here until the
    // next one; played from memory, no path (one with Cyrillic letters, say) can make it silent.
    static std::string playing;
    sndPlaySoundW(nullptr, 0);   // stops the one playing before its bytes go
    playing = std::move(wave);
    // No default sound in place of one that cannot be played: silence instead.
    return sndPlaySoundW(reinterpret_cast<LPCWSTR>(playing.data()), SND_ASYNC | SND_NODEFAULT | SND_MEMORY) != FALSE;
}

}
