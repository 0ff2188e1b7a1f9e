#pragma once
// Reading the 24-bit, bottom-up bitmaps our own generator writes, for every backend: as a file
// (with its 14-byte file header) or as a bitmap resource (the same without it).
#include "toolkit/SurfacePixels.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tk {

struct Bitmap24 {
    int width = 0;
    int height = 0;
    const uint8_t* bottomRow = nullptr;   // the first row stored: the picture's last
    size_t stride = 0;                    // bytes per stored row
};

std::optional<Bitmap24> ReadBmpFile(const uint8_t* data, size_t size);
std::optional<Bitmap24> ReadBitmapResource(const uint8_t* data, size_t size);
// Writes the picture top-down as 0xFFRRGGBB pixels; the view must be at least its size.
void UnpackBitmap(const Bitmap24& bitmap, PixelView to);

}
