// Drawing the game window: frames, counters, the face and the cells, straight onto the
// retained surface; each call paints only what it changes.
#include "game/frmGame.h"

#include <algorithm>
#include <string>

namespace {
constexpr int32_t kPx = tk::TwipsPerPixel;
constexpr int32_t kDigitHeight = 345, kFaceHeight = 360;
}

void frmGame::LoadSprites()
{
    cellSprites_ = tk::LoadResPicture(tk::ResCellStrip);
    digitSprites_ = tk::LoadResPicture(tk::ResDigitStrip);
    faceSprites_ = tk::LoadResPicture(tk::ResFaceStrip);
}

void frmGame::DrawBevel(int32_t L, int32_t T, int32_t W, int32_t H, int16_t Rings, int16_t Style)
{
    const bool sunken = Style == 1;
    const tk::Colour first = tk::QBColor(sunken ? 8 : 15);
    const tk::Colour second = tk::QBColor(sunken ? 15 : 8);
    for (int32_t i = 1; i <= Rings; ++i) {
        const int32_t g = (i - 1) * kPx;
        Line(L + g, T + g, L + g, T + H - g, first);
        Line(L + g, T + g, L + W - g, T + g, first);
        Line(L + W - g, T + g + kPx, L + W - g, T + H - g + kPx, second);
        Line(L + g + kPx, T + H - g, L + W - g + kPx, T + H - g, second);
    }
}

void frmGame::DrawBevel(const TwipsRect& box, int16_t Rings, int16_t Style)
{
    DrawBevel(box.Left, box.Top, box.Width, box.Height, Rings, Style);
}

// Three digits show 0..999; nothing larger is ever shown.
void frmGame::DrawCounter(int16_t Index, int16_t Value)
{
    if (Value >= 1000) return;
    const TwipsPoint at = layout_.Counter[size_t(Index)];
    // Nobody shows a negative count; should one come, it reads as a minus and two digits.
    std::string text = Value < 0 ? "-" + std::to_string(std::min(-int(Value), 99)) : std::to_string(Value);
    while (text.size() < 3) text.insert(Value < 0 ? 1 : 0, 1, '0');
    for (int i = 0; i < 3; ++i) {
        const char c = text[size_t(i)];
        const DigitFrame frame = c == '-' ? DigitFrame::Minus : DigitFrameOf(c - '0');
        PaintPicture(digitSprites_, at.Left + i * BoardLayout::DigitStep, at.Top, int32_t(frame) * kDigitHeight,
                     kDigitHeight);
    }
}

void frmGame::DrawFace(FaceFrame Frame)
{
    const TwipsPoint at = layout_.Face;
    LineBox(at.Left, at.Top, at.Left + BoardLayout::FaceBox, at.Top + BoardLayout::FaceBox, tk::QBColor(8));
    PaintPicture(faceSprites_, at.Left + kPx, at.Top + kPx, int32_t(Frame) * kFaceHeight, kFaceHeight);
}

void frmGame::DrawCell(int16_t Row, int16_t Col, CellFrame Frame)
{
    const TwipsPoint at = layout_.CellAt(Row, Col);
    PaintPicture(cellSprites_, at.Left, at.Top, int32_t(Frame) * BoardLayout::Cell, BoardLayout::Cell);
}

// Everything an operation of the model changed, drawn from what the model now holds.
void frmGame::DrawChange(const BoardChange& change)
{
    for (const BoardChange::Cell& c : change.cells) DrawCell(c.row, c.col, board_.Look(c.row, c.col));
    if (change.mineCounter) DrawCounter(0, board_.MinesLeft());
    if (change.seconds) DrawCounter(1, board_.Seconds());
    if (change.face) DrawFace(board_.Face());
}
