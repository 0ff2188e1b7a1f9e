#pragma once
// The game's sounds, asked for by file name and played in the background: the call returns at
// once, and a missing or unplayable file, or no audio device, is silence.
#include <string>

namespace tk {

class Sound {
public:
    virtual ~Sound() = default;
    // True when the sound was handed to the audio output.
    virtual bool Play(const std::string& name) = 0;
};

// The sounds beside the program's executable, each checked whole before it reaches the output.
// The audio output is got ready once the first frame is on the screen, so that the first sound
// starts as soon as a later one does.
class ProgramSounds final : public Sound {
public:
    ProgramSounds();
    bool Play(const std::string& name) override;
};

// One WAV file by its path, checked as ProgramSounds checks it.
bool PlayWaveFile(const std::string& utf8Path);

}
