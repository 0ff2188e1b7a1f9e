// The page plays the program's sounds through WebAudio, each decoded once by the page from the
// packed files and started as a new source every time.
#include "toolkit/shared/SoundOutput.h"

#include "toolkit/web/PageCalls.h"

namespace tk::sound_output {

int32_t Play(const std::string& name, std::string)
{
    const size_t slash = name.find_last_of('/');
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    return zk_sound_play(file.c_str());
}

// The page decodes the sounds as soon as its program runs; a browser starts its audio only at
// the player's first gesture, whatever is done before.
void PrepareAfterFirstFrame() {}

}
