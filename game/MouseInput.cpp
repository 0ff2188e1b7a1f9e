// Mouse input: where a press or a release lands (the face, a cell or neither), handed to the
// model, and what it changed drawn.
#include "game/frmGame.h"

namespace {
// The line of pixels between two cells belongs to the cell above or to the left of it.
int16_t CellIndex(int d)
{
    return int16_t(d / BoardLayout::Cell + (d % BoardLayout::Cell > 0 ? 1 : 0));
}
}

// Across, the face answers from the first column inside its box's left line; down, from the
// box's top line; both to the picture's last pixel. So it has always answered.
bool frmGame::PointInFace(int X, int Y) const
{
    const PixelPoint f = layout_.Face;
    return f.Left < X && X <= f.Left + BoardLayout::FaceHit && f.Top <= Y && Y <= f.Top + BoardLayout::FaceHit;
}

// The outermost line of pixels on every side of the board is off it.
bool frmGame::PointInBoard(int X, int Y) const
{
    const PixelRect& b = layout_.Board;
    return b.Left + 1 <= X && X <= b.Left + b.Width - 1 && b.Top + 1 <= Y && Y <= b.Top + b.Height - 1;
}

void frmGame::PointToCell(int X, int Y, int16_t& Row, int16_t& Col) const
{
    Row = CellIndex(Y - layout_.Board.Top);
    Col = CellIndex(X - layout_.Board.Left);
}

Spot frmGame::SpotAt(int X, int Y) const
{
    if (PointInFace(X, Y)) return Spot::Face();
    if (!PointInBoard(X, Y)) return Spot{};
    int16_t Row = 0, Col = 0;
    PointToCell(X, Y, Row, Col);
    return Spot::Cell(Row, Col);
}

void frmGame::Form_MouseDown(int16_t Button, int16_t Shift, int X, int Y)
{
    (void)Shift;
    // A mouse press ends a key's press, and one on the board puts the keyboard's cursor away.
    if (keyPress_ != tk::Key::None) CancelKeyPress();
    if (Button == tk::vbLeftButton) mouseLeftHeld_ = true;
    if (cursor_.Shown() && SpotAt(X, Y).OnBoard()) {
        cursor_.Hide();
        DrawCursor();
    }
    // The left button presses; the right and the middle mark.
    ApplyChange(Button == tk::vbLeftButton ? board_.LeftDown(SpotAt(X, Y)) : board_.Mark(SpotAt(X, Y)));
}

void frmGame::Form_MouseMove(int16_t Button, int16_t Shift, int X, int Y)
{
    (void)Shift;
    if (Button != tk::vbLeftButton) return;   // with the right button held too, no feedback at all
    ApplyChange(board_.LeftMove(SpotAt(X, Y)));
}

void frmGame::Form_MouseUp(int16_t Button, int16_t Shift, int X, int Y)
{
    (void)Shift;
    if (Button != tk::vbLeftButton) return;
    mouseLeftHeld_ = false;
    ApplyChange(board_.LeftUp(SpotAt(X, Y)));
}
