// The page plays the program's sounds, decoded once, through WebAudio: a new source each time.
#include "toolkit/shared/SoundOutput.h"

#include "toolkit/web/PageCalls.h"

namespace tk::sound_output {
int32_t Play(const std::string& utf8Path)
{
    const size_t slash = utf8Path.find_last_of('/');
    const std::string name = slash == std::string::npos ? utf8Path : utf8Path.substr(slash + 1);
    return zk_sound_play(name.c_str());
}
}
