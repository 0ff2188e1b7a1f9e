/*
 * Turns the bytes of a 24-bit bitmap into 32-bit pixels in two steps. The two readers differ only
 * in where the info header and the pixels start, and share one check of sizes and format. What
 * they return points into the caller's bytes, which must outlive it; UnpackBitmap then flips the
 * rows and widens the pixels.
 */
#include "toolkit/shared/BitmapReading.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tk {

namespace {
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

constexpr size_t kFileHeader = 14, kInfoHeader = 40;

// The info header at `info`, pixels `offset` bytes from `start`.
std::optional<Bitmap24> Read(const uint8_t* start, size_t size, const uint8_t* info, uint64_t offset)
{
    const size_t infoAt = size_t(info - start);
    if (size < infoAt + kInfoHeader || info[14] != 24 || Le32(info + 16) != 0) return std::nullopt;   // 24 bits, uncompressed
    // Read as signed, so a negative height, which marks a top-down bitmap, is refused below.
    const int64_t width = int32_t(Le32(info + 4)), height = int32_t(Le32(info + 8));
    // With both sides at most 65535, stride times height stays below 2^34, so the 64-bit sum below
    // cannot overflow.
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) return std::nullopt;
    // Stored rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, stored as 16.
    const uint64_t stride = (uint64_t(width) * 3 + 3) & ~uint64_t(3);
    if (offset + stride * uint64_t(height) > size) return std::nullopt;
    return Bitmap24{int(width), int(height), start + offset, size_t(stride)};
}
}

std::optional<Bitmap24> ReadBmpFile(const uint8_t* data, size_t size)
{
    if (!data || size < kFileHeader + kInfoHeader || data[0] != 'B' || data[1] != 'M') return std::nullopt;
    return Read(data, size, data + kFileHeader, Le32(data + 10));
}

std::optional<Bitmap24> ReadBitmapResource(const uint8_t* data, size_t size)
{
    if (!data || size < kInfoHeader) return std::nullopt;
    return Read(data, size, data, Le32(data));   // the pixels follow the header, which tells its size
}

namespace {
uint32_t Pixel(const uint8_t* bgr) { return 0xFF000000u | uint32_t(bgr[2]) << 16 | uint32_t(bgr[1]) << 8 | bgr[0]; }

// Four pixels from the twelve bytes B G R B | G R B G | R B G R, read as three words.
void UnpackFour(const uint8_t* from, uint32_t* to)
{
    uint32_t a, b, c;
    std::memcpy(&a, from, 4);
    std::memcpy(&b, from + 4, 4);
    std::memcpy(&c, from + 8, 4);
    if constexpr (std::endian::native == std::endian::little) {
        to[0] = 0xFF000000u | (a & 0xFFFFFFu);
        to[1] = 0xFF000000u | a >> 24 | (b & 0xFFFFu) << 8;
        // The second pixel straddles two words: its blue is the top byte of a, its green and red
        // the low half of b.
        to[2] = 0xFF000000u | b >> 16 | (c & 0xFFu) << 16;
        to[3] = 0xFF000000u | c >> 8;
    } else {
        for (int i = 0; i < 4; ++i) to[i] = Pixel(from + 3 * i);
    }
}
}

void UnpackBitmap(const Bitmap24& bitmap, PixelView to)
{
    const int width = std::min(bitmap.width, to.width);
    for (int y = 0; y < bitmap.height && y < to.height; ++y) {
        // Of 10 stored rows, picture row 0 is the one at index 9.
        const uint8_t* from = bitmap.bottomRow + bitmap.stride * size_t(bitmap.height - 1 - y);
        uint32_t* row = to.Row(y);
        int x = 0;
        // A row 6 pixels wide takes one group of four, then two single pixels, so no read goes
        // beyond the row's own pixels.
        for (; x + 4 <= width; x += 4, from += 12) UnpackFour(from, row + x);
        for (; x < width; ++x, from += 3) row[x] = Pixel(from);
    }
}

}
