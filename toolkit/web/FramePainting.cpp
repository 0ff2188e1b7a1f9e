/*
 * Paints the window's border, caption bar and caption buttons straight into its pixels. PaintFrame
 * goes from back to front: button face along the edges, two rings, the caption, the icon, the
 * buttons and the menu bar's line, each covering what lies beneath. The shapes come down to
 * FillBox, which clips, so a window too small for its frame writes nothing outside its pixels.
 */
#include "toolkit/web/FramePainting.h"

#include "toolkit/Canvas.h"

#include <algorithm>

namespace tk::web {

// Right and bottom are exclusive, and a box with no width or height, or one turned inside out,
// paints nothing.
void FillBox(PixelView to, const Rect& r, Colour colour)
{
    const uint32_t pixel = PixelOfColour(colour);
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, to.height); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, to.width); ++x) to.Row(y)[x] = pixel;
}

// The top and left edges stop one pixel short, so the top right and bottom left corners take the
// second colour. In a box from 0 to 10 the top edge covers 0 to 8, and pixel 9 belongs to the
// right edge.
void Ring(PixelView to, const Rect& r, Colour topLeft, Colour bottomRight)
{
    FillBox(to, {r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    FillBox(to, {r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    FillBox(to, {r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    FillBox(to, {r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

namespace {

void Fill(PixelView to, int left, int top, int width, int height, Colour colour)
{
    FillBox(to, {left, top, left + width, top + height}, colour);
}

Rect Inset(const Rect& r, int by) { return {r.left + by, r.top + by, r.right - by, r.bottom - by}; }

void Glyph(PixelView to, CaptionButton button, const Rect& r, Colour colour, int shift)
{
    const int x = r.left + shift, y = r.top + shift;
    switch (button) {
    case CaptionButton::Close:
        // Two strokes, two pixels wide, cross in the middle: they start at 4 and 10, and both
        // stand at 7 in the fourth row.
        for (int i = 0; i < 7; ++i) {
            Fill(to, x + 4 + i, y + 3 + i, 2, 1, colour);
            Fill(to, x + 10 - i, y + 3 + i, 2, 1, colour);
        }
        break;
    case CaptionButton::Minimise: Fill(to, x + 4, y + 9, 6, 2, colour); break;
    case CaptionButton::Maximise:
        Fill(to, x + 3, y + 2, 9, 2, colour);
        Fill(to, x + 3, y + 2, 1, 9, colour);
        Fill(to, x + 11, y + 2, 1, 9, colour);
        Fill(to, x + 3, y + 10, 9, 1, colour);
        break;
    case CaptionButton::None: break;
    }
}

void Button(PixelView to, CaptionButton button, const Rect& r, bool pressed, bool enabled)
{
    Fill(to, r.left, r.top, r.right - r.left, r.bottom - r.top, kButtonFace);
    if (pressed) {
        Ring(to, r, kDarkShadow, kButtonHighlight);
        Ring(to, Inset(r, 1), kButtonShadow, kLight);
    } else {
        Ring(to, r, kLight, kDarkShadow);
        Ring(to, Inset(r, 1), kButtonHighlight, kButtonShadow);
    }
    if (enabled) {
        // A pressed button's sign moves one pixel down and right along with the swapped rings, so
        // that it looks sunk.
        Glyph(to, button, r, kButtonText, pressed ? 1 : 0);
    } else {
        // The light copy goes first and one pixel off, so the grey one on top leaves a bright edge
        // and looks engraved.
        Glyph(to, button, r, kButtonHighlight, 1);
        Glyph(to, button, r, kGrayText, 0);
    }
}

void Icon(PixelView to, const SmallIcon& icon, int left, int top)
{
    for (int y = 0; y < icon.colour.height && y < 16; ++y)
        for (int x = 0; x < icon.colour.width && x < 16; ++x) {
            // Only the mask's lowest byte is looked at; below 128 counts as black and shows the
            // icon's pixel.
            const bool shown = !icon.mask.bits || (icon.mask.Row(y)[x] & 0xFF) < 128;
            if (shown && to.Valid(left + x, top + y)) to.Row(top + y)[left + x] = icon.colour.Row(y)[x];
        }
}

}

void PaintFrame(PixelView window, bool active, const SmallIcon& icon, CaptionButton pressed)
{
    const int w = window.width, h = window.height;
    // Everything outside the client area is button face first, then frame, caption and buttons.
    Fill(window, 0, 0, w, kClientTop, kButtonFace);
    // The sides and the foot are filled as strips, which leaves the client area's pixels as they
    // were.
    Fill(window, 0, 0, kFrame, h, kButtonFace);
    Fill(window, w - kFrame, 0, kFrame, h, kButtonFace);
    Fill(window, 0, h - kFrame, w, kFrame, kButtonFace);
    const Rect all{0, 0, w, h};
    Ring(window, all, kLight, kDarkShadow);
    Ring(window, Inset(all, 1), kButtonHighlight, kButtonShadow);

    const Rect bar = CaptionBar(w);
    Fill(window, bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top, active ? kActiveCaption : kInactiveCaption);
    if (icon.colour.bits) Icon(window, icon, bar.left + 2, bar.top + 1);
    Button(window, CaptionButton::Minimise, CaptionButtonRect(w, CaptionButton::Minimise), pressed == CaptionButton::Minimise, true);
    // Maximise is drawn disabled whatever the caller says is pressed.
    Button(window, CaptionButton::Maximise, CaptionButtonRect(w, CaptionButton::Maximise), false, false);
    Button(window, CaptionButton::Close, CaptionButtonRect(w, CaptionButton::Close), pressed == CaptionButton::Close, true);
    // The menu bar's own line at its foot.
    Fill(window, kFrame, kMenuTop + kMenuHeight - 1, w - 2 * kFrame, 1, kMenuBarLine);
}

}
