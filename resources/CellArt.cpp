// The board's cell strip: covered, marked and opened looks, one 16 x 16 frame each.
#include "Art.h"
#include "Colours.h"

namespace {
constexpr int Cell = 16;
using Map = std::vector<std::string>;

// Raised like a button, so covered cells stand out against the flat opened ones.
void RaisedCell(Image& img, int top)
{
    // The drawing order settles the shared pixels: the black edges come last and take the whole of
    // row and column 15, corners included.
    img.Fill(0, top, Cell, Cell, colour::Silver);
    for (int i = 0; i < Cell - 1; ++i) {
        img.Set(i, top, colour::White);
        img.Set(0, top + i, colour::White);
    }
    // Starting at 1 leaves the far ends of the white edges, (14, 0) and (0, 14), white.
    for (int i = 1; i < Cell - 1; ++i) {
        img.Set(Cell - 2, top + i, colour::Grey);
        img.Set(i, top + Cell - 2, colour::Grey);
    }
    for (int i = 0; i < Cell; ++i) {
        img.Set(Cell - 1, top + i, colour::Black);
        img.Set(i, top + Cell - 1, colour::Black);
    }
}

// Dots on the right and bottom edges only: side by side they make the grid of the opened area.
void OpenedCell(Image& img, int top, Rgb fill)
{
    img.Fill(0, top, Cell, Cell, fill);
    for (int i = 0; i < Cell; ++i) {
        // Sixteen is even, so the alternation runs on unbroken into the next cell; on a silver
        // fill only the black dots can be seen.
        Rgb dot = i % 2 ? colour::Black : colour::Silver;
        img.Set(Cell - 1, top + i, dot);
        img.Set(i, top + Cell - 1, dot);
    }
}

// The middle is column 7, row 7, and the shape keeps within 1 to 13 both ways, clear of the dotted
// edges at 15.
const Map Mine = {
    "...............",
    ".......#.......",
    ".......#.......",
    "...#.#####.#...",
    "....#######....",
    "...##WW#####...",
    "...##WW#####...",
    ".#############.",
    "...#########...",
    "...#########...",
    "....#######....",
    "...#.#####.#...",
    ".......#.......",
    ".......#.......",
};

// Blitted from the frame's left edge, so the leading dots do the placing: the pole stands in
// column 8.
const Map Flag = {
    "",
    "",
    "",
    "......RR#",
    "....RRRR#",
    "...RRRRR#",
    "....RRRR#",
    "......RR#",
    "........#",
    "........#",
    "........#",
    "......#####",
    "....#########",
};

// The same 8 x 10 size as the numbers, so the offset (4, 3) suits both: columns 4 to 11, rows 3 to
// 12.
const Map Question = {
    ".######.",
    "########",
    "##....##",
    ".....###",
    "...####.",
    "...##...",
    "...##...",
    "........",
    "...##...",
    "...##...",
};

// Bold digits 1..8, 8 x 10, strokes two pixels thick so they read at a glance.
const Map Numbers[8] = {
    {"...##...", "..###...", ".####...", "...##...", "...##...",
     "...##...", "...##...", "...##...", ".######.", ".######."},
    {".######.", "########", "##....##", ".....###", "...####.",
     ".####...", "###.....", "##......", "########", "########"},
    {"#######.", "########", "......##", "......##", "..######",
     "..######", "......##", "......##", "########", "#######."},
    {"....###.", "...####.", "..##.##.", ".##..##.", "##...##.",
     "########", "########", ".....##.", ".....##.", ".....##."},
    {"########", "########", "##......", "##......", "#######.",
     "########", "......##", "......##", "########", "#######."},
    {".#######", "########", "##......", "##......", "#######.",
     "########", "##....##", "##....##", "########", ".######."},
    {"########", "########", "......##", ".....###", "....###.",
     "....##..", "...###..", "...##...", "...##...", "...##..."},
    {".######.", "########", "##....##", "##....##", ".######.",
     ".######.", "##....##", "##....##", "########", ".######."},
};

const Rgb NumberColours[8] = {
    colour::Blue, colour::Green, colour::Red, colour::Navy,
    colour::Maroon, colour::Teal, colour::Purple, colour::Black,
};

void DrawMine(Image& img, int top)
{
    img.Blit(0, top, Mine, {{'#', colour::Black}, {'W', colour::White}});
}

// The classic wrong-flag look: the cross is thick enough to read over the mine.
void DrawCross(Image& img, int top)
{
    // The strokes cross at (7, 7), the middle of the mine, and each gets a second pixel beside it.
    // Row 12 goes without, since that pixel would land in columns 13 and 1, outside the square
    // from 2 to 12.
    for (int i = 2; i <= 12; ++i) {
        img.Set(i, top + i, colour::Red);
        img.Set(14 - i, top + i, colour::Red);
        if (i < 12) {
            img.Set(i + 1, top + i, colour::Red);
            img.Set(13 - i, top + i, colour::Red);
        }
    }
}
}

Image DrawCellStrip()
{
    Image img(Cell, 16 * Cell);
    // The frame numbers used below have to agree with CellFrame and OpenedFrame, which pick frames
    // by position.
    auto top = [](int frame) { return frame * Cell; };

    RaisedCell(img, top(0));

    RaisedCell(img, top(1));
    img.Blit(0, top(1), Flag, {{'R', colour::Red}, {'#', colour::Black}});

    RaisedCell(img, top(2));
    img.Blit(4, top(2) + 3, Question, {{'#', colour::Blue}});

    // OpenedCell fills the whole frame, so the mine, and in frame 4 the cross over it, can only be
    // drawn afterwards.
    OpenedCell(img, top(3), colour::Red);
    DrawMine(img, top(3));

    OpenedCell(img, top(4), colour::Silver);
    DrawMine(img, top(4));
    DrawCross(img, top(4));

    OpenedCell(img, top(5), colour::Silver);
    DrawMine(img, top(5));

    OpenedCell(img, top(6), colour::Silver);
    img.Blit(4, top(6) + 3, Question, {{'#', colour::Navy}});

    // Frame 15 - n shows n neighbouring mines.
    for (int n = 1; n <= 8; ++n) {
        // For n = 3 this is frame 12, starting at y = 192, the one OpenedFrame(3) names. The two
        // tables count from 0, hence n - 1.
        int frame = 15 - n;
        OpenedCell(img, top(frame), colour::Silver);
        img.Blit(4, top(frame) + 3, Numbers[n - 1], {{'#', NumberColours[n - 1]}});
    }

    // No number here: this frame serves both as the empty opened cell and as the pressed look.
    OpenedCell(img, top(15), colour::Silver);
    return img;
}
