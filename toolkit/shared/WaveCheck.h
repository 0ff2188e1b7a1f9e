#pragma once
// Whether bytes are a whole PCM WAV of 8 or 16 bits, the only kind the game hands to a player.
#include <string_view>

namespace tk {
bool IsWholePcmWave(std::string_view bytes);
}
