#pragma once
// Whether a file is a whole PCM WAV of 8 or 16 bits, the only kind the game hands to a player.
#include <filesystem>

namespace tk {
bool IsWholePcmWave(const std::filesystem::path& path);
}
