#pragma once
// Inside the Win32 backend: the canvas's letters drawn by the system.
#include "toolkit/Canvas.h"

namespace tk::windows {

class GdiText : public TextRasteriser {
public:
    void DrawText(PixelView to, const Rect& box, const Font& font, Colour colour, std::string_view utf8) override;
    int TextWidth(const Font& font, std::string_view utf8) override;
};

}
