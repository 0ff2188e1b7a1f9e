#pragma once
// Letters drawn by the system into pixels of ours (0xFFRRGGBB words, rows top-down), in plain
// C++ types.
#include <cstddef>
#include <cstdint>
#include <string>

namespace native::ui {

// Height of the letters in pixels; 0 is the font a fresh drawing context starts with.
struct TextFont {
    std::string face;   // UTF-8
    int pixelHeight = 0;
    int weight = 400;
};

// One line in box (left, top, right, bottom), centred vertically, cut with an ellipsis when too
// wide, without a background, clipped to the box.
void DrawTextLine(uint32_t* bits, int width, int height, ptrdiff_t stride, const int32_t box[4], const TextFont& font,
                  uint32_t colour, const char* utf8, int bytes);
int TextWidth(const TextFont& font, const char* utf8, int bytes);

}
