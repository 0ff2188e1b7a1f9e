#pragma once
// Drawing over a block of pixels (the surface's rules: 0xFFRRGGBB words, rows top-down): filled
// rectangles, one-pixel lines, rows of a picture, an icon's colour image and one line of text.
// Everything is clipped to the pixels; only the text's letters come from the backend.
#include "toolkit/SurfacePixels.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tk {

// Edges in pixels; right and bottom exclusive. Inverted or empty rectangles cover nothing.
struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
    bool operator==(const Rect&) const = default;
};

// A face by name (empty: the backend's own), the height of its letters in pixels (0: the
// backend's default font) and its weight (400 normal, 700 bold).
struct Font {
    std::string face;
    int pixelHeight = 0;
    int weight = 400;
    bool operator==(const Font&) const = default;
};

// Each backend's letters: one line of text in a box, centred vertically and left-aligned, cut
// with an ellipsis at its end when too wide, drawn without a background and clipped to the box.
class TextRasteriser {
public:
    virtual ~TextRasteriser() = default;
    virtual void DrawText(PixelView to, const Rect& box, const Font& font, Colour colour, std::string_view utf8) = 0;
    virtual int TextWidth(const Font& font, std::string_view utf8) = 0;
};

class Canvas {
public:
    Canvas(PixelView pixels, TextRasteriser& text) : pixels_(pixels), text_(text) {}

    PixelView Pixels() const { return pixels_; }
    void FillRect(const Rect& r, Colour colour);
    // From (x1, y1) towards (x2, y2), the end point left out.
    void Line(int x1, int y1, int x2, int y2, Colour colour);
    // Rows sourceY.. of a picture, unscaled, with its top-left corner at (x, y).
    void PictureRows(ConstPixelView picture, int x, int y, int sourceY, int rows);
    // An icon's colour image stretched to cx x cy by picking the nearest pixels, over what lies
    // beneath by the image's own alpha; its mask is not applied, so where the image is opaque
    // its transparent parts show the image's own colour. A size of 0 is the image's own.
    void IconImage(ConstPixelView icon, int x, int y, int cx, int cy);
    void Text(const Rect& box, const Font& font, Colour colour, std::string_view utf8);
    int TextWidth(const Font& font, std::string_view utf8) { return text_.TextWidth(font, utf8); }

private:
    PixelView pixels_;
    TextRasteriser& text_;
};

}
