// Unpacking a 24-bit bottom-up bitmap: every width, whole groups of four pixels and the rest, each
// pixel from its own three bytes, never from a row's padding, and clipped to a smaller target.
#include "toolkit/shared/BitmapReading.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
uint8_t Red(int x, int y) { return uint8_t(40 * x + y + 1); }
uint8_t Green(int x, int y) { return uint8_t(7 * y + x + 2); }
uint8_t Blue(int x, int y) { return uint8_t(200 - 13 * x - 3 * y); }

// A bitmap's rows, bottom row first, each padded to four bytes with bytes no pixel holds.
std::vector<uint8_t> Rows(int width, int height, size_t stride)
{
    std::vector<uint8_t> bytes(stride * size_t(height), 0xEE);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = bytes.data() + stride * size_t(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = Blue(x, y);
            row[3 * x + 1] = Green(x, y);
            row[3 * x + 2] = Red(x, y);
        }
    }
    return bytes;
}

uint32_t Expected(int x, int y) { return 0xFF000000u | uint32_t(Red(x, y)) << 16 | uint32_t(Green(x, y)) << 8 | Blue(x, y); }

TEST(BitmapReadingTest, EveryWidthUnpacksPixelForPixel)
{
    for (int width = 1; width <= 13; ++width) {
        const int height = 3;
        const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
        const std::vector<uint8_t> bytes = Rows(width, height, stride);
        // One column wider than the bitmap: that column is left as it was.
        std::vector<uint32_t> pixels(size_t(width + 1) * height, 0x12345678u);
        tk::UnpackBitmap(tk::Bitmap24{width, height, bytes.data(), stride},
                         tk::PixelView{pixels.data(), width + 1, height, width + 1});
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(pixels[size_t(y * (width + 1) + x)], Expected(x, y)) << width << " wide, at " << x << "," << y;
            ASSERT_EQ(pixels[size_t(y * (width + 1) + width)], 0x12345678u) << width << " wide, row " << y;
        }
    }
}

TEST(BitmapReadingTest, ASmallerTargetGetsTheTopLeftPart)
{
    const int width = 11, height = 5;
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    const std::vector<uint8_t> bytes = Rows(width, height, stride);
    for (const auto& [w, h] : {std::pair{1, 1}, {5, 2}, {8, 5}, {10, 4}}) {
        std::vector<uint32_t> pixels(size_t(w) * h, 0);
        tk::UnpackBitmap(tk::Bitmap24{width, height, bytes.data(), stride}, tk::PixelView{pixels.data(), w, h, w});
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(pixels[size_t(y * w + x)], Expected(x, y)) << w << " x " << h;
    }
}
}
