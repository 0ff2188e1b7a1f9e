#pragma once
// Inside the browser backend: letters drawn by the page in the faces it embeds. Crisp text
// takes a pixel where the letter covers half of it, as the desktop's unsmoothed caption text
// does; smooth text blends.
#include "toolkit/Canvas.h"

#include <string>

namespace tk::web {

std::string CssFont(const Font& font);

class PageText final : public TextRasteriser {
public:
    explicit PageText(bool crisp) : crisp_(crisp) {}
    void DrawText(PixelView to, const Rect& box, const Font& font, Colour colour, std::string_view utf8) override;
    int TextWidth(const Font& font, std::string_view utf8) override;

private:
    bool crisp_;
};

}
