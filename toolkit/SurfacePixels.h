#pragma once
// The retained surface's pixel rules, shared by every backend: one-pixel lines without their end
// point, box outlines with both corners, unscaled copies of a picture's rows and the background
// that Cls brings back. Pixels are 32-bit 0xFFRRGGBB words, rows top-down.
#include "toolkit/Types.h"

#include <cstddef>
#include <cstdint>

namespace tk {

struct PixelView {
    uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    ptrdiff_t stride = 0;   // pixels from one row to the next
    bool Valid(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint32_t* Row(int y) const { return bits + stride * y; }
};

struct ConstPixelView {
    const uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    ptrdiff_t stride = 0;
    const uint32_t* Row(int y) const { return bits + stride * y; }
};

// The pixels a drawing call changed (or may have), not yet clipped to the surface.
struct DirtyPixels {
    int left = 0, top = 0, width = 0, height = 0;
};

constexpr uint32_t PixelOfColour(Colour c)
{
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

constexpr Colour ColourOfPixel(uint32_t p)
{
    return RGB(int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF));
}

DirtyPixels SurfaceLine(PixelView to, int x1, int y1, int x2, int y2, Colour colour);
DirtyPixels SurfaceBox(PixelView to, int x1, int y1, int x2, int y2, Colour colour);
DirtyPixels SurfacePicture(PixelView to, ConstPixelView from, int x, int y, int sourceY, int rows);
// The classic grey where a board larger than the picture would show, the picture over it.
void SurfaceBackground(PixelView to, ConstPixelView background);
// Copies what overlaps, at the top-left corners (a surface that changes size keeps its drawing).
void SurfaceCopy(PixelView to, ConstPixelView from);
// 0xFFFFFFFF outside the surface.
Colour SurfacePoint(ConstPixelView from, int x, int y);

}
