#pragma once
// The keyboard's focus frame round a box of game pixels (right and bottom left out): black and
// white dots by turns, each a game pixel, so that one of the two stands out on any picture.
// Every backend walks it here and only sets the pixels: dot(x, y, black).
namespace tk {

template <class Dot>
void WalkFocusDots(int left, int top, int right, int bottom, Dot dot)
{
    auto at = [&](int x, int y) { dot(x, y, (x + y) % 2 != 0); };
    for (int x = left; x < right; ++x) {
        at(x, top);
        at(x, bottom - 1);
    }
    for (int y = top + 1; y < bottom - 1; ++y) {
        at(left, y);
        at(right - 1, y);
    }
}

}
