#pragma once
// Playing a WAV file in the background, the way the platform's multimedia call does: it starts
// the sound and returns at once; a missing or unplayable file, or no audio device, is silence.
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t SND_ASYNC = 1;

// Returns 1 when the file was handed to the audio output, 0 otherwise.
int32_t sndPlaySoundA(const char* path, uint32_t flags);

namespace tk {
// While a test points this at a list, every path asked for is appended to it and nothing is
// played, so that suites run quietly and can see which sounds a click asked for.
extern std::vector<std::string>* SoundRequests;
}
