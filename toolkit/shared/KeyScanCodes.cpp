#include "toolkit/shared/KeyScanCodes.h"

namespace tk {

// The number pad's keys move like the ones beside it, whatever NumLock says: the board has no
// use for digits.
Key KeyOfScanCode(int code, bool extended)
{
    switch (code) {
    case 0x4B: return Key::Left;
    case 0x4D: return Key::Right;
    case 0x48: return Key::Up;
    case 0x50: return Key::Down;
    case 0x47: return Key::Home;
    case 0x4F: return Key::End;
    case 0x49: return Key::PageUp;
    case 0x51: return Key::PageDown;
    case 0x39: return extended ? Key::None : Key::Space;
    case 0x1C: return Key::Enter;   // and the number pad's, extended
    case 0x32: return extended ? Key::None : Key::M;
    default: return Key::None;
    }
}

Key KeyOfCharacter(char32_t typed)
{
    switch (typed) {
    case U'm': case U'M': case U'ь': case U'Ь': return Key::M;
    default: return Key::None;
    }
}

}
