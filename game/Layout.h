#pragma once
// Where everything sits in the game window for a board of a given size, in pixels of the
// client area. The one place that knows these numbers.
#include <cstdint>

struct PixelRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
};
struct PixelPoint {
    int Left = 0, Top = 0;
};

struct BoardLayout {
    static constexpr int Cell = 16;
    static constexpr int DigitStep = 13;   // from one counter digit to the next
    static constexpr int FaceBox = 25;     // the grey box's far lines, from its near ones
    static constexpr int FaceHit = 24;     // the face reacts up to here, both ends included

    PixelRect Frame;          // the raised frame round the whole client area
    PixelRect Panel;          // the sunken panel holding the counters and the face
    PixelRect CounterBox[2];  // the sunken boxes of the mines counter and the clock
    PixelPoint Counter[2];    // their first digits
    PixelPoint Face;          // the top left corner of the face's grey box
    PixelRect BoardFrame;     // the sunken frame round the cells
    PixelRect Board;          // the cells
    int ClientWidth = 0;      // the client area ends on the outer frame's far lines
    int ClientHeight = 0;

    // The top left corner of a playing cell, rows and columns from 1.
    constexpr PixelPoint CellAt(int row, int col) const
    {
        return {Board.Left + (col - 1) * Cell, Board.Top + (row - 1) * Cell};
    }
};

constexpr BoardLayout LayoutFor(int16_t cols, int16_t rows)
{
    const int w = cols * BoardLayout::Cell, h = rows * BoardLayout::Cell;
    BoardLayout l;
    l.Frame = {0, 0, w + 23, h + 66};
    l.Panel = {9, 9, w + 5, 36};
    l.CounterBox[0] = {16, 15, 40, 24};
    l.CounterBox[1] = {w - 33, 15, 40, 24};
    l.Counter[0] = {17, 16};
    l.Counter[1] = {w - 32, 16};
    // The box's 26 pixels centred on the frame's w + 24.
    l.Face = {(w + 24 - (BoardLayout::FaceBox + 1)) / 2, 15};
    l.BoardFrame = {9, 52, w + 5, h + 5};
    l.Board = {12, 55, w, h};
    l.ClientWidth = l.Frame.Width + 1;
    l.ClientHeight = l.Frame.Height + 1;
    return l;
}

// Where a window starts that stands centred on a screen: each size halved on its own, its odd
// pixel dropped, so that an odd difference leans the way it always has.
constexpr int CentredStart(int screen, int window)
{
    return screen / 2 - window / 2;
}

// The two logo pictures, shown on the widest preset board.
constexpr PixelPoint LogoPlaces[2] = {{104, 16}, {312, 16}};
