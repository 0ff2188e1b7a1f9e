#pragma once
// Inside the browser backend: what a picture holds, decoded once.
#include "toolkit/Picture.h"
#include "toolkit/SurfacePixels.h"

#include <vector>

namespace tk {

struct Picture::Impl {
    std::vector<uint32_t> pixels;   // the colour image (an icon's large size), 0xFFRRGGBB
    int width = 0, height = 0;
    std::vector<uint32_t> small, smallMask;   // icons only: the 16-pixel picture and its mask
    ConstPixelView View() const { return {pixels.data(), width, height, width}; }
};

}
