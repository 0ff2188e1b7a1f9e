/*
 * Draws and measures the canvas's text through the system. Both methods convert the font with the
 * same helper, so a measured width and a drawn line use the same face, pixel height and weight.
 */
#include "toolkit/windows/GdiText.h"

#include "toolkit/windows/native/TextCalls.h"

namespace tk::windows {
namespace {
native::ui::TextFont Native(const Font& font) { return native::ui::TextFont{font.face, font.pixelHeight, font.weight}; }
}

void GdiText::DrawText(PixelView to, const Rect& box, const Font& font, Colour colour, std::string_view utf8)
{
    const int32_t r[4] = {box.left, box.top, box.right, box.bottom};
    native::ui::DrawTextLine(to.bits, to.width, to.height, to.stride, r, Native(font), colour, utf8.data(), int(utf8.size()));
}

int GdiText::TextWidth(const Font& font, std::string_view utf8)
{
    return native::ui::TextWidth(Native(font), utf8.data(), int(utf8.size()));
}

}
