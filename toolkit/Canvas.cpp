/*
 * Draws on the pixels of pixels_. Rectangles and icons are clipped and written here, while lines
 * and pictures go to the Surface functions and text to text_.
 */
#include "toolkit/Canvas.h"

#include <algorithm>

namespace tk {

void Canvas::FillRect(const Rect& r, Colour colour)
{
    const int x0 = std::max(r.left, 0), y0 = std::max(r.top, 0);
    const int x1 = std::min(r.right, pixels_.width), y1 = std::min(r.bottom, pixels_.height);
    const uint32_t pixel = PixelOfColour(colour);
    // The max keeps the end from falling before the start: left 50 and right 20 give an empty
    // range at 50.
    for (int y = y0; y < y1; ++y) std::fill(pixels_.Row(y) + x0, pixels_.Row(y) + std::max(x0, x1), pixel);
}

void Canvas::Line(int x1, int y1, int x2, int y2, Colour colour)
{
    SurfaceLine(pixels_, x1, y1, x2, y2, colour);
}

void Canvas::PictureRows(ConstPixelView picture, int x, int y, int sourceY, int rows)
{
    SurfacePicture(pixels_, picture, x, y, sourceY, rows);
}

namespace {
// An icon's pixel over what lies beneath, by its own alpha (0xFF: opaque).
uint32_t Over(uint32_t icon, uint32_t under)
{
    const uint32_t a = icon >> 24;
    if (a == 0xFF) return icon;
    uint32_t out = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const uint32_t s = (icon >> shift) & 0xFF, d = (under >> shift) & 0xFF;
        // Both divisions round down: icon 200 over 100 at alpha 128 gives 100 + 49 = 149.
        out |= std::min<uint32_t>(255, s * a / 255 + d * (255 - a) / 255) << shift;
    }
    return out;
}
}

void Canvas::IconImage(ConstPixelView icon, int x, int y, int cx, int cy)
{
    if (!icon.bits || icon.width <= 0 || icon.height <= 0 || cx < 0 || cy < 0) return;
    // A size of 0 means the icon's own; negative sizes were turned away above.
    if (cx == 0) cx = icon.width;
    if (cy == 0) cy = icon.height;
    // Starts at the first row on the canvas, row 3 for y = -3. The 64-bit sum cannot overflow for
    // a large y.
    for (int py = std::max(0, -y); py < cy && int64_t(y) + py < pixels_.height; ++py) {
        // Picks the nearest source row at or before: a 16-row icon drawn 32 high takes row 2 for
        // row 5.
        const uint32_t* from = icon.Row(int(int64_t(py) * icon.height / cy));
        uint32_t* to = pixels_.Row(y + py);
        for (int px = std::max(0, -x); px < cx && int64_t(x) + px < pixels_.width; ++px)
            to[x + px] = Over(from[int64_t(px) * icon.width / cx], to[x + px]);
    }
}

void Canvas::Text(const Rect& box, const Font& font, Colour colour, std::string_view utf8)
{
    const Rect clipped{std::max(box.left, 0), std::max(box.top, 0), std::min(box.right, pixels_.width),
                       std::min(box.bottom, pixels_.height)};
    if (clipped.Empty() || utf8.empty()) return;
    // The clipped box only decides whether to draw; the text gets the uncut one, with its real
    // edges.
    text_.DrawText(pixels_, box, font, colour, utf8);
}

}
