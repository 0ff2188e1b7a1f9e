#pragma once
// The colours the game draws with (0x00BBGGRR) and the mouse buttons.
#include <cstdint>

namespace tk {

using Colour = uint32_t;

constexpr Colour RGB(int r, int g, int b)
{
    return Colour(r & 0xFF) | (Colour(g & 0xFF) << 8) | (Colour(b & 0xFF) << 16);
}

// The classic 16-colour palette, index 0..15 (other indexes wrap).
Colour QBColor(int index);

// Mouse buttons as the form's events give them; a move gives the sum of those held.
constexpr int16_t vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4;

}
