#pragma once
// Inside the Qt backend: letters drawn by Qt into the canvas's pixels, crisp as the classic
// look is, and the fonts they are drawn in.
#include "toolkit/Canvas.h"

#include <QFont>

namespace tk {

// An empty font is the one a fresh drawing surface starts with.
QFont QtFont(const Font& font);

class QtText : public TextRasteriser {
public:
    void DrawText(PixelView to, const Rect& box, const Font& font, Colour colour, std::string_view utf8) override;
    int TextWidth(const Font& font, std::string_view utf8) override;
};

}
