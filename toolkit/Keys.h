#pragma once
// The keys the board answers to, named by where they sit on the keyboard rather than by what
// the active layout types there: the M key marks also when a Cyrillic layout makes it a soft
// sign. The number pad's arrow and paging keys are the same keys as the ones beside it.
#include <cstdint>

namespace tk {

enum class Key : int16_t { None, Left, Right, Up, Down, Home, End, PageUp, PageDown, Space, Enter, M };

// The Shift argument of the key events, as for the mouse.
constexpr int16_t vbShiftMask = 1;

}
