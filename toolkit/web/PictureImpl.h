#pragma once
// Inside the browser backend: what a picture holds. The background stays in its packed tiles,
// each copied out of the page only when the surface first reaches it.
#include "toolkit/Picture.h"
#include "toolkit/shared/PicturePixels.h"

#include <vector>

namespace tk {

struct Picture::Impl : PicturePixels {
    std::vector<uint32_t> small, smallMask;   // icons only: the 16-pixel picture and its mask
};

}
