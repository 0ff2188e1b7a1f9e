#pragma once
// A window's caption bar as the game paints it: the backend hands a surface as wide as the
// window and 50 pixels high (window coordinates, (0, 0) at the outer top-left corner), and
// puts what the painter says onto the window.
#include "toolkit/Canvas.h"
#include "toolkit/SystemLook.h"

#include <string>

namespace tk {

struct CaptionPainted {
    Rect copied;     // taken from the surface onto the window
    Rect excluded;   // what the platform's own frame painting must then leave alone
};

constexpr int kCaptionSurfaceHeight = 50;

using CaptionPainter = CaptionPainted (*)(Canvas& canvas, int width, bool active, const SystemLook& look,
                                          ConstPixelView icon, const std::string& text);

}
