#pragma once
// Inside the browser backend: keys by KeyboardEvent.code, the key's place on the keyboard
// whatever layout is on, and the letters menus and dialogs take as access keys.
#include "toolkit/Keys.h"

#include <string>

namespace tk::web {

// The number pad's keys move like the ones beside it, whatever NumLock says.
Key BoardKeyOfCode(const std::string& code);
// The letter the Russian layout types at that place, in lower case; empty for other keys.
std::string CyrillicLetterOfCode(const std::string& code);
// One letter in lower case (Latin and Cyrillic), UTF-8.
std::string LowerLetter(const std::string& letter);
// The letter after a caption's "&" in lower case; empty when it has none.
std::string AccessLetter(const std::string& caption);
// Whether a key event (its code, and the text it types) names this access letter.
bool KeyNamesLetter(const std::string& code, const std::string& typed, const std::string& letter);
// A caption without its "&" marks ("&&" stands for one "&"), and where its access letter starts
// and ends in bytes of the result (both -1 without one).
std::string WithoutAccessMark(const std::string& caption, int& letterStart, int& letterEnd);

}
