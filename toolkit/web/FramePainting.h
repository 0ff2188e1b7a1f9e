#pragma once
// Inside the browser backend: the window's own frame around the client area, painted into the
// window's pixels: the classic three rings, the caption bar with its icon and buttons.
#include "toolkit/SurfacePixels.h"
#include "toolkit/web/WindowLayout.h"

namespace tk::web {

// `icon16` is drawn where its mask is black; without a mask, whole.
struct SmallIcon {
    ConstPixelView colour;
    ConstPixelView mask;
};

void PaintFrame(PixelView window, bool active, const SmallIcon& icon, CaptionButton pressed);

// What the frame and the menus are drawn with: a filled box, and a one-pixel ring whose top and
// left edges take one colour and bottom and right the other; both clipped to the pixels.
void FillBox(PixelView to, const Rect& r, Colour colour);
void Ring(PixelView to, const Rect& r, Colour topLeft, Colour bottomRight);

}
