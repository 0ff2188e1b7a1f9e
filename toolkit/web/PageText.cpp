/*
 * Draws and measures single lines of text with the page's own fonts. DrawText clips the box to the
 * target, has the page fill in a coverage byte for each visible pixel, then either sets whole
 * pixels or blends them, as crisp_ says.
 */
#include "toolkit/web/PageText.h"

#include "toolkit/web/PageCalls.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tk::web {

std::string CssFont(const Font& font)
{
    // No size means the desktop's default: bold 13 pixels.
    if (font.pixelHeight <= 0) return "700 13px \"DejaVu Sans\"";
    const std::string face = font.face.empty() ? "DejaVu Sans" : font.face;
    // A weight of 0 means none was given and becomes 400.
    const int weight = std::clamp(font.weight ? font.weight : 400, 1, 1000);
    return std::to_string(weight) + " " + std::to_string(std::min(font.pixelHeight, 2048)) + "px \"" + face + "\"";
}

namespace {
uint32_t Blend(uint32_t under, uint32_t over, int coverage)
{
    auto mix = [&](int shift) {
        const int a = int((under >> shift) & 0xFF), b = int((over >> shift) & 0xFF);
        // Adding 127 rounds to the nearest value: black under white at coverage 128 gives 32767 /
        // 255 = 128.
        return uint32_t((a * (255 - coverage) + b * coverage + 127) / 255) << shift;
    };
    return 0xFF000000u | mix(16) | mix(8) | mix(0);
}
}

void PageText::DrawText(PixelView to, const Rect& box, const Font& font, Colour colour, std::string_view utf8)
{
    const int left = std::max(box.left, 0), top = std::max(box.top, 0);
    const int right = std::min(box.right, to.width), bottom = std::min(box.bottom, to.height);
    if (right <= left || bottom <= top || utf8.empty()) return;
    // The subtraction is done in 64 bits, as a very wide box could overflow an int.
    const int64_t boxWidth = std::min<int64_t>(int64_t(box.right) - box.left, 1 << 20);
    const int64_t boxHeight = std::min<int64_t>(int64_t(box.bottom) - box.top, 1 << 20);
    const int width = right - left, height = bottom - top;
    std::vector<uint8_t> coverage(size_t(width) * size_t(height));
    // A string_view need not end in a zero, which the C call relies on.
    const std::string text(utf8);
    // The page gets the whole box and the visible part's offset in it, so clipping doesn't move
    // the text: a box starting at -5 is drawn from 0 with clipLeft 5.
    zk_text_coverage(CssFont(font).c_str(), text.c_str(), int(boxWidth), int(boxHeight), left - box.left, top - box.top,
                     width, height, coverage.data());
    const uint32_t pixel = PixelOfColour(colour);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = to.Row(top + y) + left;
        for (int x = 0; x < width; ++x) {
            const int c = coverage[size_t(y) * size_t(width) + size_t(x)];
            if (crisp_) {
                if (c >= 128) row[x] = pixel;
            } else if (c > 0) {
                row[x] = Blend(row[x], pixel, c);
            }
        }
    }
}

int PageText::TextWidth(const Font& font, std::string_view utf8)
{
    const std::string text(utf8);
    return zk_text_width(CssFont(font).c_str(), text.c_str());
}

}
