#pragma once
// Each backend's way of starting a checked WAV, held in memory, in the background.
#include <cstdint>
#include <string>

namespace tk::sound_output {
// 1 when the sound was handed to the audio output, 0 otherwise. `name` tells one sound from
// another: the same one asked for again while it plays starts over.
int32_t Play(const std::string& name, std::string wave);
// Gets the audio output ready without holding up the caller, once the first frame is on the
// screen, so that the first sound costs no more than a later one; nothing where the first sound
// is as quick as any.
void PrepareAfterFirstFrame();
}
