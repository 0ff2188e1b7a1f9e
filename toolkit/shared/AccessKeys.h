#pragma once
// Menu access letters by the key that carries them: the game's access letters are Cyrillic, and
// a player with a Latin layout on presses the key where the Russian layout has the letter.
#include <string>
#include <vector>

namespace tk {

// The lower-case letter the Russian layout puts on the key of this set-1 scan code, or 0.
char32_t RussianLetterOfScanCode(int code);

// The first caption whose access letter ("&" before it) is the one the Russian layout puts on
// this key, in any case; -1 when none is.
int CaptionAtKey(int scanCode, const std::vector<std::string>& captions);

}
