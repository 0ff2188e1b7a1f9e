// Drawing the game window: frames, counters, the face and the cells, straight onto the
// retained surface; each call paints only what it changes.
#include "game/frmGame.h"

#include <algorithm>
#include <string>

namespace {
constexpr int kDigitHeight = 23, kFaceHeight = 24;
}

void frmGame::LoadSprites()
{
    cellSprites_ = tk::LoadResPicture(tk::ResCellStrip);
    digitSprites_ = tk::LoadResPicture(tk::ResDigitStrip);
    faceSprites_ = tk::LoadResPicture(tk::ResFaceStrip);
}

void frmGame::DrawBevel(int L, int T, int W, int H, int16_t Rings, int16_t Style)
{
    const bool sunken = Style == 1;
    const tk::Colour first = tk::QBColor(sunken ? 8 : 15);
    const tk::Colour second = tk::QBColor(sunken ? 15 : 8);
    for (int g = 0; g < Rings; ++g) {
        Line(L + g, T + g, L + g, T + H - g, first);
        Line(L + g, T + g, L + W - g, T + g, first);
        Line(L + W - g, T + g + 1, L + W - g, T + H - g + 1, second);
        Line(L + g + 1, T + H - g, L + W - g + 1, T + H - g, second);
    }
}

void frmGame::DrawBevel(const PixelRect& box, int16_t Rings, int16_t Style)
{
    DrawBevel(box.Left, box.Top, box.Width, box.Height, Rings, Style);
}

// Three digits show 0..999; nothing larger is ever shown.
void frmGame::DrawCounter(int16_t Index, int16_t Value)
{
    if (Value >= 1000) return;
    const PixelPoint at = layout_.Counter[size_t(Index)];
    // Nobody shows a negative count; should one come, it reads as a minus and two digits.
    std::string text = Value < 0 ? "-" + std::to_string(std::min(-int(Value), 99)) : std::to_string(Value);
    while (text.size() < 3) text.insert(Value < 0 ? 1 : 0, 1, '0');
    for (int i = 0; i < 3; ++i) {
        const char c = text[size_t(i)];
        const DigitFrame frame = c == '-' ? DigitFrame::Minus : DigitFrameOf(c - '0');
        PaintPicture(digitSprites_, at.Left + i * BoardLayout::DigitStep, at.Top, int(frame) * kDigitHeight, kDigitHeight);
    }
}

void frmGame::DrawFace(FaceFrame Frame)
{
    const PixelPoint at = layout_.Face;
    LineBox(at.Left, at.Top, at.Left + BoardLayout::FaceBox, at.Top + BoardLayout::FaceBox, tk::QBColor(8));
    PaintPicture(faceSprites_, at.Left + 1, at.Top + 1, int(Frame) * kFaceHeight, kFaceHeight);
}

void frmGame::DrawCell(int16_t Row, int16_t Col, CellFrame Frame)
{
    const PixelPoint at = layout_.CellAt(Row, Col);
    PaintPicture(cellSprites_, at.Left, at.Top, int(Frame) * BoardLayout::Cell, BoardLayout::Cell);
}

// Everything an operation of the model changed, drawn from what the model now holds.
void frmGame::DrawChange(const BoardChange& change)
{
    for (const BoardChange::Cell& c : change.cells) DrawCell(c.row, c.col, board_.Look(c.row, c.col));
    if (change.mineCounter) DrawCounter(0, board_.MinesLeft());
    if (change.seconds) DrawCounter(1, board_.Seconds());
    if (change.face) DrawFace(board_.Face());
}
