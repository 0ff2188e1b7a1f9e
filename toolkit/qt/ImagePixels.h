#pragma once
// The shared pixel rules work on a QImage's own pixels (Format_RGB32).
#include "toolkit/SurfacePixels.h"

#include <QImage>

namespace tk {
inline PixelView PixelsOf(QImage& image)
{
    return PixelView{reinterpret_cast<uint32_t*>(image.bits()), image.width(), image.height(), image.bytesPerLine() / 4};
}
inline ConstPixelView PixelsOf(const QImage& image)
{
    return ConstPixelView{reinterpret_cast<const uint32_t*>(image.constBits()), image.width(), image.height(),
                          image.bytesPerLine() / 4};
}
}
