// The testing library's controls that read this backend's own objects.
#include "toolkit/Testing.h"

#include "toolkit/SurfacePixels.h"
#include "toolkit/windows/PictureImpl.h"

namespace tk {

uint32_t PixelOf(const Picture& picture, int x, int y)
{
    if (picture.IsNull() || picture.impl()->pixels.empty()) return 0xFFFFFFFFu;
    return SurfacePoint(picture.impl()->View(), x, y);
}

}
