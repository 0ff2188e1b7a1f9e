// The multimedia call of the game, the same on every platform up to the audio output itself.
#include "toolkit/Sound.h"

#include "toolkit/App.h"
#include "toolkit/SoundOutput.h"
#include "toolkit/TestingHooks.h"
#include "toolkit/WaveCheck.h"

#include <filesystem>

namespace tk::hooks {
std::vector<std::string>* SoundRequests = nullptr;
}

int32_t sndPlaySoundA(const char* path, uint32_t flags)
{
    (void)flags;   // always in the background: the game never waits for a sound
    if (!path) return 0;
    if (tk::hooks::SoundRequests) {
        tk::hooks::SoundRequests->push_back(path);
        return 1;
    }
    // Only a whole PCM WAV reaches the output: a player can hang for ever on a file it cannot
    // finish, and the system's own call answers "played" even for a missing one.
    const std::string text(path);
    if (!tk::IsWholePcmWave(std::filesystem::path(std::u8string(text.begin(), text.end())))) return 0;
    return tk::sound_output::Play(text);
}

void tk::PlayWave(const std::string& name)
{
    sndPlaySoundA((AppPath() + "/" + name).c_str(), SND_ASYNC);
}
