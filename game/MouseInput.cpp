// Mouse input: press feedback, the face button, marking with the right or middle button, and
// the left release that starts the clock and opens a cell.
#include "game/frmGame.h"

#include <cmath>

namespace {
// Whole twips, halves to the even neighbour.
int32_t RoundEven(double v)
{
    return int32_t(std::nearbyint(v));
}

// A point on a line between two cells belongs to the cell above or to the left of it.
int16_t CellIndex(int32_t d)
{
    return int16_t(d / 240 + (d % 240 > 0 ? 1 : 0));
}
}

bool frmGame::PointInFace(float X, float Y) const
{
    return FaceLeft <= X && X <= FaceLeft + 360 && FaceTop <= Y && Y <= FaceTop + 360;
}

bool frmGame::PointInBoard(float X, float Y) const
{
    return BoardLeft + 15 <= X && X <= BoardLeft + BoardWidth - 15 && BoardTop + 15 <= Y &&
           Y <= BoardTop + BoardHeight - 15;
}

void frmGame::PointToCell(float X, float Y, int16_t& Row, int16_t& Col) const
{
    Row = CellIndex(RoundEven(double(Y) - BoardTop));
    Col = CellIndex(RoundEven(double(X) - BoardLeft));
}

void frmGame::Form_MouseDown(int16_t Button, int16_t Shift, float X, float Y)
{
    (void)Shift;
    int16_t Row = 0, Col = 0;
    if (Button == tk::vbLeftButton) {
        PressX = X;
        PressY = Y;
        PressFace = FaceImage;
        if (PointInFace(X, Y)) {
            DrawFace(0);
        } else {
            if (GameOver) return;
            DrawFace(3);
        }
        if (GameOver || !PointInBoard(X, Y)) return;
        PointToCell(X, Y, Row, Col);
        if (CellState(Row, Col) == 0) {
            DrawCell(Row, Col, 15);
            PressedRow = Row;
            PressedCol = Col;
        } else {
            PressedRow = 0;
            PressedCol = 0;
        }
        return;
    }

    // Right or middle: marking.
    if (GameOver || !PointInBoard(X, Y)) return;
    PointToCell(X, Y, Row, Col);
    switch (CellState(Row, Col)) {
    case 0:
        if (Counters[0].Value < 1) return;   // no more flags than mines
        CellState(Row, Col) = 1;
        DrawCell(Row, Col, 1);
        DrawCounter(0, int16_t(Counters[0].Value - 1));
        break;
    case 1:
        CellState(Row, Col) = 2;
        DrawCell(Row, Col, 2);
        DrawCounter(0, int16_t(Counters[0].Value + 1));
        break;
    case 2:
        CellState(Row, Col) = 0;
        DrawCell(Row, Col, 0);
        break;
    default: break;   // opened cells take no marks
    }
}

void frmGame::Form_MouseMove(int16_t Button, int16_t Shift, float X, float Y)
{
    (void)Shift;
    if (Button != tk::vbLeftButton) return;   // with the right button held too, no feedback at all
    if (PointInFace(PressX, PressY)) DrawFace(PointInFace(X, Y) ? 0 : PressFace);
    if (GameOver) return;
    // The pressed cell gets its raised look back, unless a mark was put on it meanwhile.
    if (PressedRow > 0 && CellState(PressedRow, PressedCol) == 0) DrawCell(PressedRow, PressedCol, 0);
    if (!PointInBoard(X, Y)) return;
    int16_t Row = 0, Col = 0;
    PointToCell(X, Y, Row, Col);
    if (CellState(Row, Col) == 0) {
        DrawCell(Row, Col, 15);
        PressedRow = Row;
        PressedCol = Col;
    }
}

void frmGame::Form_MouseUp(int16_t Button, int16_t Shift, float X, float Y)
{
    (void)Shift;
    if (Button != tk::vbLeftButton) return;
    PressedRow = 0;
    PressedCol = 0;
    if (PointInFace(PressX, PressY) && PointInFace(X, Y)) NewGame();
    else DrawFace(PressFace);
    if (GameOver || !PointInBoard(X, Y)) return;
    if (!Timer1.Enabled()) {
        // The first release of a game shows 1 at once; the next ticks follow a second apart.
        Timer1.SetEnabled(true);
        Timer1_Timer();
    }
    int16_t Row = 0, Col = 0;
    PointToCell(X, Y, Row, Col);
    if (CellState(Row, Col) != 0) return;
    OpenCell(Row, Col);
}
