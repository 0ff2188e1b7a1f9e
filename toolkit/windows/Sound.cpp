// Sounds through the system's multimedia call. It answers "played" even for a missing file, so
// the file is checked first: a missing, cut-off or foreign file is silence and answers 0.
#include "toolkit/Sound.h"

#include "toolkit/WaveCheck.h"
#include "toolkit/windows/native/SoundCalls.h"

#include <filesystem>

namespace tk {
std::vector<std::string>* SoundRequests = nullptr;
}

int32_t sndPlaySoundA(const char* path, uint32_t flags)
{
    (void)flags;   // always in the background: the game never waits for a sound
    if (!path) return 0;
    if (tk::SoundRequests) {
        tk::SoundRequests->push_back(path);
        return 1;
    }
    const std::string text(path);
    const std::filesystem::path file(std::u8string(text.begin(), text.end()));
    if (!tk::IsWholePcmWave(file)) return 0;
    return native::sound::PlayInBackground(text) ? 1 : 0;
}
