#pragma once
// The board keys by their PC scan codes (set 1), the codes a keyboard sends whatever layout the
// system has on: the extended flag tells an arrow from the number pad's key in its place.
#include "toolkit/Keys.h"

namespace tk {

Key KeyOfScanCode(int code, bool extended);

// Where the system gives a key no scan code of its place (a layout it does not know), the
// character it types: the key that types "m" or "ь" marks, whichever layout is on.
Key KeyOfCharacter(char32_t typed);

}
