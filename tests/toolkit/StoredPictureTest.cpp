// A picture kept in tiles: unpacked across the tiles' edges pixel for pixel, grey where the
// surface reaches beyond it, and reading only the tiles the part shown needs.
#include "toolkit/shared/StoredPicture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {
// Makes bitmap files in memory whose colours encode each pixel's place, serves them as tiles by
// name, and compares what a StoredPicture paints with the same formula. Colour is the shared
// reference: BmpFile writes it into the files and the tests compute it again for each pixel they
// check. Red follows x and green follows y, so a swapped, shifted or mirrored tile shows; both fit
// their byte only up to x 25 and y 12. Tiles supplies the loader and records what it was asked
// for, and Painted turns a picture into a plain pixel array to compare.
uint32_t Colour(int x, int y) { return 0xFF000000u | uint32_t(10 * x + 1) << 16 | uint32_t(20 * y + 2) << 8 | 7u; }
constexpr uint32_t kGrey = 0xFFC0C0C0u;

// Writes the low byte first, as bitmap headers need: 54 becomes 36 00 00 00 in hexadecimal. The
// string must already reach to at + 4, since nothing here makes it grow.
void Put32(std::string& to, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) to[at + size_t(i)] = char(v >> (8 * i));
}

// A 24-bit bottom-up bitmap file of the picture's part from (left, top), rows padded with bytes
// that no pixel holds.
std::string BmpFile(int left, int top, int width, int height)
{
    // Rounds a row up to a multiple of four bytes: 3 pixels take 9 bytes and are stored in 12, 6
    // take 18 and are stored in 20, while 4 take exactly 12 and get no padding.
    const size_t stride = (size_t(width) * 3 + 3) & ~size_t(3);
    // The filler also stays in the header fields not set below, such as the file size at 2. Blue
    // is 7 in every pixel, so a padding byte read as blue gives a mismatch.
    std::string file(54 + stride * size_t(height), char(0xEE));
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 10, 54);
    Put32(file, 14, 40);
    Put32(file, 18, uint32_t(width));
    // A positive height says that the bottom row comes first; the row arithmetic in the loop below
    // depends on it.
    Put32(file, 22, uint32_t(height));
    file[26] = 1, file[27] = 0;
    file[28] = 24, file[29] = 0;
    Put32(file, 30, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = Colour(left + x, top + y);
            // Row 0 of a tile 3 high lands two strides after the header, and row 2 directly after
            // it.
            char* p = file.data() + 54 + stride * size_t(height - 1 - y) + 3 * size_t(x);
            // The order in the file is blue, green, red. The alpha byte is dropped here, so the
            // reader has to supply 0xFF for the pixels to equal Colour again.
            p[0] = char(c), p[1] = char(c >> 8), p[2] = char(c >> 16);
        }
    return file;
}

// Three columns 4, 4 and 3 wide, two rows 3 and 2 high: 11 x 5 in all.
struct Tiles {
    // Holds each name asked for, whether or not there is such a tile; repeated requests for one
    // name show up once.
    std::set<std::string> read;
    // The loader keeps a pointer to this object, so the Tiles must outlive the picture and stay
    // where it is.
    tk::StoredPicture Picture()
    {
        return tk::StoredPicture("bg", [this](const std::string& name) -> std::optional<tk::StoredBytes> {
            read.insert(name);
            const int widths[] = {4, 4, 3}, heights[] = {3, 2};
            // Both loops add the size of the tile just passed before moving on, so left and top
            // are the sums of the earlier sizes: bg-2-1 starts at (8, 3) and is 3 x 2.
            for (int row = 0, top = 0; row < 2; top += heights[row++])
                for (int column = 0, left = 0; column < 3; left += widths[column++])
                    if (name == "bg-" + std::to_string(column) + "-" + std::to_string(row) + ".bmp")
                        return tk::StoredBytes{nullptr, 0, BmpFile(left, top, widths[column], heights[row])};
            // A name outside the grid gets no bytes, as a tile that does not exist would.
            return std::nullopt;
        });
    }
};

std::vector<uint32_t> Painted(const tk::StoredPicture& picture, int width, int height, bool background)
{
    // The starting value has alpha 0x12 while Colour and kGrey have 0xFF, so a pixel nobody wrote
    // cannot pass for a painted one.
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0x12345678u);
    const tk::PixelView to{pixels.data(), width, height, width};
    if (background) picture.PaintBackground(to);
    else picture.Unpack(to);
    return pixels;
}

TEST(StoredPictureTest, ReadsOnlyTheTilesThePartNeeds)
{
    struct Case { int width, height; std::set<std::string> tiles; };
    // The sizes sit on both sides of a tile's edge: 4 x 3 is exactly the first tile and must not
    // touch a neighbour, 5 x 3 needs one column more and 4 x 4 one row more.
    for (const Case& c : {Case{1, 1, {"bg-0-0.bmp"}}, Case{4, 3, {"bg-0-0.bmp"}},
                          Case{5, 3, {"bg-0-0.bmp", "bg-1-0.bmp"}},
                          Case{4, 4, {"bg-0-0.bmp", "bg-0-1.bmp"}}}) {
        // Fresh for each case, otherwise the names read for an earlier size would still be in the
        // set.
        Tiles tiles;
        const tk::StoredPicture picture = tiles.Picture();
        const std::vector<uint32_t> pixels = Painted(picture, c.width, c.height, false);
        EXPECT_EQ(tiles.read, c.tiles) << c.width << " x " << c.height;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) ASSERT_EQ(pixels[size_t(y * c.width + x)], Colour(x, y)) << x << "," << y;
    }
    Tiles tiles;
    const tk::PictureSize whole = tiles.Picture().Whole();
    EXPECT_EQ(whole.width, 11);
    EXPECT_EQ(whole.height, 5);
}

TEST(StoredPictureTest, BeyondThePictureIsGreyAndUnpackLeavesItAlone)
{
    Tiles tiles;
    const tk::StoredPicture picture = tiles.Picture();
    // Two pixels more than the picture's 11 x 5 each way, so the right edge, the bottom edge and
    // the corner beyond both are covered.
    const int width = 13, height = 7;
    const std::vector<uint32_t> painted = Painted(picture, width, height, true);
    const std::vector<uint32_t> unpacked = Painted(picture, width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool inside = x < 11 && y < 5;
            ASSERT_EQ(painted[size_t(y * width + x)], inside ? Colour(x, y) : kGrey) << x << "," << y;
            ASSERT_EQ(unpacked[size_t(y * width + x)], inside ? Colour(x, y) : 0x12345678u) << x << "," << y;
        }
}

TEST(StoredPictureTest, AMissingTileEndsThePictureThere)
{
    // Only the first row of tiles, and no third column: 8 x 3.
    std::set<std::string> read;
    const tk::StoredPicture picture("bg", [&](const std::string& name) -> std::optional<tk::StoredBytes> {
        read.insert(name);
        if (name == "bg-0-0.bmp") return tk::StoredBytes{nullptr, 0, BmpFile(0, 0, 4, 3)};
        if (name == "bg-1-0.bmp") return tk::StoredBytes{nullptr, 0, BmpFile(4, 0, 4, 3)};
        // This tile has bytes but they are no bitmap; the width of 8 expected below shows that it
        // ends the row just as a missing one does.
        if (name == "bg-2-0.bmp") return tk::StoredBytes{nullptr, 0, "BM not a bitmap"};
        return std::nullopt;
    });
    EXPECT_EQ(picture.Whole().width, 8);
    EXPECT_EQ(picture.Whole().height, 3);
    const std::vector<uint32_t> painted = Painted(picture, 10, 4, true);
    EXPECT_EQ(painted[0], Colour(0, 0));
    EXPECT_EQ(painted[7], Colour(7, 0));
    EXPECT_EQ(painted[8], kGrey);
    // Row 3, column 0 of a surface 10 wide: the first pixel below the picture, as index 8 is the
    // first to its right.
    EXPECT_EQ(painted[3 * 10], kGrey);
    // Without even a first tile the picture is empty: nothing is covered and the whole surface
    // turns grey.
    const tk::StoredPicture none("none", [](const std::string&) { return std::optional<tk::StoredBytes>(); });
    EXPECT_EQ(none.Covering(1, 1).width, 0);
    EXPECT_EQ(Painted(none, 2, 2, true), std::vector<uint32_t>(4, kGrey));
}

TEST(StoredPictureTest, OneWholeBitmapIsItsOnlyTile)
{
    const std::string file = BmpFile(0, 0, 6, 4);
    const std::optional<tk::Bitmap24> bitmap =
        tk::ReadBmpFile(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    ASSERT_TRUE(bitmap);
    const tk::StoredPicture picture(*bitmap);
    EXPECT_EQ(picture.Whole().width, 6);
    EXPECT_EQ(picture.Whole().height, 4);
    // One column wider than the bitmap and one row shorter. The rows shown must be the top ones,
    // although the file stores the bottom row first.
    const std::vector<uint32_t> painted = Painted(picture, 7, 3, true);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) ASSERT_EQ(painted[size_t(y * 7 + x)], x < 6 ? Colour(x, y) : kGrey) << x << "," << y;
}
}
