// The game's sounds, the same on every platform up to the audio output itself.
#include "toolkit/Sound.h"

#include "toolkit/App.h"
#include "toolkit/shared/SoundOutput.h"
#include "toolkit/shared/StoreFiles.h"
#include "toolkit/shared/WaveCheck.h"

namespace tk {

bool PlayWaveFile(const std::string& utf8Path)
{
    // Only a whole PCM WAV reaches the output: a player can hang for ever on a file it cannot
    // finish, and the system's own call answers "played" even for a missing one.
    std::string bytes;
    if (utf8Path.empty() || store_files::Read(utf8Path, bytes) != store_files::ReadResult::Read) return false;
    if (!IsWholePcmWave(bytes)) return false;
    return sound_output::Play(utf8Path) != 0;
}

bool ProgramSounds::Play(const std::string& name) { return PlayWaveFile(AppPath() + "/" + name); }

}
