/*
 * Works out the caption bar and its buttons from the window's width alone, and supplies the fonts
 * and look they are painted with. CaptionButtonAt tests the very rectangles CaptionButtonRect
 * returns, so a button moved there moves for the pointer too. Right and bottom edges are
 * exclusive.
 */
#include "toolkit/web/WindowLayout.h"

namespace tk::web {

const Font& CaptionFont()
{
    static const Font font{"DejaVu Sans", 11, 700};
    return font;
}

const Font& MenuFont()
{
    static const Font font{"DejaVu Sans", 12, 400};
    return font;
}

Rect CaptionBar(int windowWidth) { return {kFrame, kCaptionTop, windowWidth - kFrame, kCaptionTop + kCaptionHeight - 1}; }

Rect CaptionButtonRect(int windowWidth, CaptionButton button)
{
    constexpr int w = 16, h = 14, y = kFrame + 2;
    // Buttons are placed from the right edge inwards. At width 200 Close spans 179 to 195,
    // Maximise 161 to 177 and Minimise 145 to 161, so x 161 is Maximise and x 178 is no button.
    const int closeX = windowWidth - kFrame - 2 - w;
    switch (button) {
    case CaptionButton::Close: return {closeX, y, closeX + w, y + h};
    case CaptionButton::Maximise: return {closeX - 2 - w, y, closeX - 2, y + h};
    case CaptionButton::Minimise: return {closeX - 2 - 2 * w, y, closeX - 2 - w, y + h};
    case CaptionButton::None: break;
    }
    return {};
}

CaptionButton CaptionButtonAt(int windowWidth, int x, int y)
{
    for (CaptionButton b : {CaptionButton::Minimise, CaptionButton::Maximise, CaptionButton::Close}) {
        const Rect r = CaptionButtonRect(windowWidth, b);
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return b;
    }
    return CaptionButton::None;
}

SystemLook CaptionLook()
{
    SystemLook look;
    look.captionHeight = kCaptionHeight;
    look.frame = 4;   // where a caption painter starts its bar, as on the desktop
    look.buttonWidth = 18;
    look.buttonHeight = 18;
    look.activeCaption = kActiveCaption;
    look.inactiveCaption = kInactiveCaption;
    look.captionFont = CaptionFont();
    return look;
}

}
