// The game's sounds, the same on every platform up to the audio output itself.
#include "toolkit/Sound.h"

#include "toolkit/App.h"
#include "toolkit/shared/SoundOutput.h"
#include "toolkit/shared/WaveCheck.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tk {
namespace {
std::string ReadFile(const std::string& utf8Path)
{
    const std::filesystem::path path(std::u8string(utf8Path.begin(), utf8Path.end()));
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {};
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
}

bool PlayWaveFile(const std::string& utf8Path)
{
    // Only a whole PCM WAV reaches the output: a player can hang for ever on a file it cannot
    // finish, and the system's own call answers "played" even for a missing one. The checked
    // bytes are what plays, so the path never reaches a system call that may not take it.
    if (utf8Path.empty()) return false;
    std::string wave = ReadFile(utf8Path);
    if (!IsWholePcmWave(wave)) return false;
    return sound_output::Play(utf8Path, std::move(wave)) != 0;
}

ProgramSounds::ProgramSounds() { sound_output::PrepareAfterFirstFrame(); }

bool ProgramSounds::Play(const std::string& name) { return PlayWaveFile(AppPath() + "/" + name); }

}
