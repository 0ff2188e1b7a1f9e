#pragma once
// Playing a WAV file in the background, the way the platform's multimedia call does: it starts
// the sound and returns at once; a missing or unplayable file, or no audio device, is silence.
#include <cstdint>
#include <string>

constexpr uint32_t SND_ASYNC = 1;

// Returns 1 when the file was handed to the audio output, 0 otherwise.
int32_t sndPlaySoundA(const char* path, uint32_t flags);

namespace tk {
// Plays the WAV file of that name from the folder of the executable, in the background.
void PlayWave(const std::string& name);
}
