// Drawing the game window: frames, counters, the face and the cells, straight onto the
// retained surface; each call paints only what it changes.
#include "game/frmGame.h"

#include <string>

namespace {
constexpr int32_t kPx = tk::TwipsPerPixel;
}

void frmGame::LoadSprites()
{
    CellSprites = tk::LoadResPicture(tk::ResCellStrip);
    DigitSprites = tk::LoadResPicture(tk::ResDigitStrip);
    FaceSprites = tk::LoadResPicture(tk::ResFaceStrip);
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

void frmGame::DrawCounter(int16_t Index, int16_t Value)
{
    if (Value >= 1000) return;
    LedCounter& counter = Counters[size_t(Index)];
    counter.Value = Value;
    // Nobody shows a negative count; should one come, it reads as a minus and two digits.
    std::string text = Value < 0 ? "-" + std::to_string(std::min(-int(Value), 99)) : std::to_string(Value);
    while (text.size() < 3) text.insert(Value < 0 ? 1 : 0, 1, '0');
    for (int i = 0; i < 3; ++i) {
        const int frame = text[size_t(i)] == '-' ? 0 : 11 - (text[size_t(i)] - '0');
        PaintPicture(DigitSprites, counter.Left + i * 195, counter.Top, frame * 345, 345);
    }
}

void frmGame::DrawFace(int16_t Frame)
{
    FaceImage = Frame;
    LineBox(FaceLeft, FaceTop, FaceLeft + 375, FaceTop + 375, tk::QBColor(8));
    PaintPicture(FaceSprites, FaceLeft + kPx, FaceTop + kPx, Frame * 360, 360);
}

void frmGame::DrawCell(int16_t Row, int16_t Col, int16_t Frame)
{
    PaintPicture(CellSprites, BoardLeft + (Col - 1) * 240, BoardTop + (Row - 1) * 240, Frame * 240, 240);
}
