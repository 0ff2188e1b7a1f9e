#pragma once
// Each backend's way of starting a checked WAV file in the background.
#include <cstdint>
#include <string>

namespace tk::sound_output {
// 1 when the file was handed to the audio output, 0 otherwise.
int32_t Play(const std::string& utf8Path);
}
