/*
 * Reads one pixel as a colour, or 0 for a null picture or a point outside.
 */
#include "toolkit/Testing.h"

#include "toolkit/web/PictureImpl.h"

namespace tk {
uint32_t PixelOf(const Picture& picture, int x, int y)
{
    if (picture.IsNull() || x < 0 || y < 0 || x >= picture.Width() || y >= picture.Height()) return 0;
    return ColourOfPixel(picture.impl()->View().Row(y)[x]);
}
}
