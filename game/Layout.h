#pragma once
// Where everything sits in the game window for a board of a given size, in twips (15 to the
// pixel). The one place that knows these numbers.
#include <cmath>
#include <cstdint>

struct TwipsRect {
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
};
struct TwipsPoint {
    int32_t Left = 0, Top = 0;
};

struct BoardLayout {
    static constexpr int32_t Cell = 240;        // a cell is 16 x 16 pixels
    static constexpr int32_t DigitStep = 195;   // from one counter digit to the next
    static constexpr int32_t FaceBox = 375;     // the grey box around the face's 24 pixels
    static constexpr int32_t FaceHit = 360;     // the face reacts up to here, both ends included

    TwipsRect Frame;          // the raised frame round the whole client area
    TwipsRect Panel;          // the sunken panel holding the counters and the face
    TwipsRect CounterBox[2];  // the sunken boxes of the mines counter and the clock
    TwipsPoint Counter[2];    // their first digits
    TwipsPoint Face;
    TwipsRect BoardFrame;     // the sunken frame round the cells
    TwipsRect Board;          // the cells
    int32_t OuterWidth = 0;   // the window with its frame and caption, and
    int32_t OuterHeight = 0;  // without its menu bar, whose height the system knows

    // The top left corner of a playing cell, rows and columns from 1.
    constexpr TwipsPoint CellAt(int row, int col) const
    {
        return {Board.Left + (col - 1) * Cell, Board.Top + (row - 1) * Cell};
    }
};

constexpr BoardLayout LayoutFor(int16_t cols, int16_t rows)
{
    const int32_t w = cols * BoardLayout::Cell, h = rows * BoardLayout::Cell;
    BoardLayout l;
    l.Frame = {0, 0, w + 345, h + 990};
    l.Panel = {135, 135, w + 75, 540};
    l.CounterBox[0] = {240, 225, 600, 360};
    l.CounterBox[1] = {w - 495, 225, 600, 360};
    l.Counter[0] = {255, 240};
    l.Counter[1] = {w - 480, 240};
    l.Face = {(w + 345) / 2 - 180, 225};
    l.BoardFrame = {135, 780, w + 75, h + 75};
    l.Board = {180, 825, w, h};
    l.OuterWidth = w + 450;
    l.OuterHeight = h + 1395;
    return l;
}

// The two logo pictures, shown on the widest preset board.
constexpr TwipsPoint LogoPlaces[2] = {{1560, 240}, {4680, 240}};

// Whole twips to the nearest, halves to the even neighbour.
inline int32_t RoundEven(double v)
{
    return int32_t(std::nearbyint(v));
}
