/*
 * Draws straight into 32-bit pixel views. Pictures, the background and surface copies share one
 * clipped row copy, boxes and the grey ground share one block fill, and lines test each pixel
 * themselves. Line, box and picture calls return the rectangle they worked on as asked for, not as
 * clipped.
 */
#include "toolkit/SurfacePixels.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tk {

namespace {
// Copies a block of rows, clipped to both views; (sx, sy) in the source lands on (tx, ty).
void CopyBlock(PixelView to, int tx, int ty, ConstPixelView from, int sx, int sy, int w, int h)
{
    // Clip to the source, then to the target.
    if (sx < 0) { tx -= sx; w += sx; sx = 0; }
    // With sy -3, ty 10 and h 8, three rows are skipped: sy 0, ty 13, h 5.
    if (sy < 0) { ty -= sy; h += sy; sy = 0; }
    w = std::min(w, from.width - sx);
    h = std::min(h, from.height - sy);
    // This raises sx by as much as it lowers w, so their sum, and with it the source clip above,
    // still holds.
    if (tx < 0) { sx -= tx; w += tx; tx = 0; }
    if (ty < 0) { sy -= ty; h += ty; ty = 0; }
    w = std::min(w, to.width - tx);
    h = std::min(h, to.height - ty);
    // Must come before the size_t conversion, where a negative width would become a huge length.
    if (w <= 0 || h <= 0) return;
    const size_t bytes = size_t(w) * 4;
    for (int row = 0; row < h; ++row) std::memmove(to.Row(ty + row) + tx, from.Row(sy + row) + sx, bytes);
}

void FillBlock(PixelView to, int left, int top, int w, int h, uint32_t pixel)
{
    const int x0 = std::max(left, 0), y0 = std::max(top, 0);
    const int x1 = std::min(left + w, to.width), y1 = std::min(top + h, to.height);
    for (int y = y0; y < y1; ++y) std::fill(to.Row(y) + x0, to.Row(y) + x1, pixel);
}
}

DirtyPixels SurfaceLine(PixelView to, int x1, int y1, int x2, int y2, Colour colour)
{
    int x = x1, y = y1;
    const int ex = x2, ey = y2;
    const int dx = std::abs(ex - x), dy = -std::abs(ey - y);
    const int sx = x < ex ? 1 : -1, sy = y < ey ? 1 : -1;
    const uint32_t pixel = PixelOfColour(colour);
    const DirtyPixels dirty{std::min(x, ex), std::min(y, ey), std::abs(ex - x) + 1, std::abs(ey - y) + 1};
    int err = dx + dy;
    // One error term steers both axes, and both may step in one turn: (0,0) to (4,2) sets (0,0),
    // (1,1), (2,1) and (3,2). Equal ends set nothing.
    while (x != ex || y != ey) {   // the end point itself is left out
        if (to.Valid(x, y)) to.Row(y)[x] = pixel;
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
    return dirty;
}

DirtyPixels SurfaceBox(PixelView to, int x1, int y1, int x2, int y2, Colour colour)
{
    const DirtyPixels r{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1};
    const uint32_t pixel = PixelOfColour(colour);
    const int right = r.left + r.width - 1, bottom = r.top + r.height - 1;
    FillBlock(to, r.left, r.top, r.width, 1, pixel);
    FillBlock(to, r.left, bottom, r.width, 1, pixel);
    FillBlock(to, r.left, r.top, 1, r.height, pixel);
    FillBlock(to, right, r.top, 1, r.height, pixel);
    return r;
}

DirtyPixels SurfacePicture(PixelView to, ConstPixelView from, int x, int y, int sourceY, int rows)
{
    const DirtyPixels target{x, y, from.width, rows};
    CopyBlock(to, target.left, target.top, from, 0, sourceY, target.width, target.height);
    return target;
}

void SurfaceBackground(PixelView to, ConstPixelView background)
{
    // Grey goes first, as the copy covers only the overlap.
    FillBlock(to, 0, 0, to.width, to.height, PixelOfColour(RGB(192, 192, 192)));
    CopyBlock(to, 0, 0, background, 0, 0, background.width, background.height);
}

void SurfaceCopy(PixelView to, ConstPixelView from)
{
    CopyBlock(to, 0, 0, from, 0, 0, from.width, from.height);
}

Colour SurfacePoint(ConstPixelView from, int x, int y)
{
    // No pixel can give this value, since ColourOfPixel leaves the top byte zero.
    if (x < 0 || y < 0 || x >= from.width || y >= from.height) return 0xFFFFFFFFu;
    return ColourOfPixel(from.Row(y)[x]);
}

}
