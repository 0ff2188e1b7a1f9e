#pragma once
// What tests look at beyond the public toolkit, built into them alone (library
// zoldan_toolkit_testing): the game never includes this header, and no header outside toolkit/ does.
#include "toolkit/Picture.h"

#include <cstdint>

namespace tk {

// The colour of one pixel of a picture, 0x00BBGGRR, to compare drawings with.
uint32_t PixelOf(const Picture& picture, int x, int y);

}
