// The face button: one 24 x 24 frame per mood, on a grey button that is raised or pressed in.
#include "Art.h"
#include "Colours.h"

namespace {
// Frames are stacked in one column, so frame n starts at row n * 24; the button and face painters
// get that row as top.
constexpr int Size = 24;
using Map = std::vector<std::string>;

// The strips overlap at the corners, so their order matters: white first, then grey, then black.
// Grey starts at 1 rather than 0, which leaves (0, 22) white and lets the light edge run down to
// the black line.
void RaisedButton(Image& img, int top)
{
    img.Fill(0, top, Size, Size, colour::Silver);
    for (int i = 0; i < Size; ++i)
        for (int j = 0; j < 2; ++j) {
            img.Set(i, top + j, colour::White);
            img.Set(j, top + i, colour::White);
        }
    for (int i = 1; i < Size; ++i) {
        img.Set(Size - 2, top + i, colour::Grey);
        img.Set(i, top + Size - 2, colour::Grey);
    }
    for (int i = 0; i < Size; ++i) {
        img.Set(Size - 1, top + i, colour::Black);
        img.Set(i, top + Size - 1, colour::Black);
    }
}

// The raised bevel turned round: dark at the top and left, a single light line at the bottom and
// right. Black stops at index 22, so the corners (23, 0) and (0, 23) keep their white.
void PressedButton(Image& img, int top)
{
    img.Fill(0, top, Size, Size, colour::Silver);
    for (int i = 0; i < Size; ++i) {
        img.Set(i, top + Size - 1, colour::White);
        img.Set(Size - 1, top + i, colour::White);
    }
    for (int i = 1; i < Size - 1; ++i) {
        img.Set(i, top + 1, colour::Grey);
        img.Set(1, top + i, colour::Grey);
    }
    for (int i = 0; i < Size - 1; ++i) {
        img.Set(i, top, colour::Black);
        img.Set(0, top + i, colour::Black);
    }
}

// The yellow disc with its black rim; (left, top) is the corner of its 18 x 18 box.
void Disc(Image& img, int left, int top)
{
    constexpr int D = 18;
    // The centre falls between pixels, at 8.5. In column 0 row 7 gives 72.25 + 2.25 = 74.5, within
    // 75.69, but row 6 gives 78.5, so that column holds just rows 7 to 10.
    constexpr double C = (D - 1) / 2.0, R2 = 8.7 * 8.7;
    auto inside = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= D || y >= D) return false;
        return (x - C) * (x - C) + (y - C) * (y - C) <= R2;
    };
    for (int y = 0; y < D; ++y)
        for (int x = 0; x < D; ++x) {
            if (!inside(x, y)) continue;
            // An inside pixel with an outside neighbour on one of its four sides is rim. Positions
            // beyond the box count as outside, which closes the rim where the disc touches the
            // box.
            bool rim = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            img.Set(left + x, top + y, rim ? colour::Black : colour::Yellow);
        }
}

// The features, drawn over the disc's 18 x 18 box.
const Map Smile = {
    "", "", "", "", "",
    "......##..##......",
    "......##..##......",
    "", "", "", "",
    ".....#......#.....",
    "......#....#......",
    ".......####.......",
};

const Map Shades = {
    "", "", "", "", "",
    ".################.",
    "..######..######..",
    "..#W####..#W####..",
    "...####....####...",
    "", "",
    ".....#......#.....",
    "......#....#......",
    ".......####.......",
};

// The mouth uses Smile's three rows in reverse order, which turns it down.
const Map Dead = {
    "", "", "", "",
    ".....#.#..#.#.....",
    "......#....#......",
    ".....#.#..#.#.....",
    "", "", "", "",
    ".......####.......",
    "......#....#......",
    ".....#......#.....",
};

const Map Surprised = {
    "", "", "", "",
    ".....##....##.....",
    "....#..#..#..#....",
    "....#..#..#..#....",
    ".....##....##.....",
    "", "", "",
    "........##........",
    ".......#..#.......",
    ".......#..#.......",
    "........##........",
};

// The disc has to come first: Blit leaves the pixels under '.' alone, so the yellow shows between
// the features.
void Face(Image& img, int left, int top, const Map& features)
{
    Disc(img, left, top);
    img.Blit(left, top, features, {{'#', colour::Black}, {'W', colour::White}});
}
}

Image DrawFaceStrip()
{
    Image img(Size, 5 * Size);
    auto top = [](int frame) { return frame * Size; };
    // The raised button's face sits in the middle of the area its bevel leaves; pressed, one pixel lower and further right.
    constexpr int FaceOffset = 3;

    // Pressed, the disc covers 4 to 21 in both directions; raised, it covers 3 to 20, one pixel
    // clear of the bevel on each side.
    PressedButton(img, top(0));
    Face(img, FaceOffset + 1, top(0) + FaceOffset + 1, Smile);

    // The order here is the order in the strip: entry 0 lands in frame 1, because frame 0 is the
    // pressed smile.
    const Map* moods[] = {&Shades, &Dead, &Surprised, &Smile};
    for (int frame = 1; frame <= 4; ++frame) {
        RaisedButton(img, top(frame));
        Face(img, FaceOffset, top(frame) + FaceOffset, *moods[frame - 1]);
    }
    return img;
}
