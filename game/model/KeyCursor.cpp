/*
 * Moves a one-based cell position by clamping each step to the size Reset stored, so Reset has to
 * run before the other calls have a board to work on.
 */
#include "game/model/KeyCursor.h"

#include <algorithm>

void KeyCursor::Reset(int16_t rows, int16_t cols)
{
    rows_ = rows;
    cols_ = cols;
    // The middle cell; of an even count, the one before the middle line.
    row_ = int16_t((rows + 1) / 2);
    col_ = int16_t((cols + 1) / 2);
    shown_ = false;
}

bool KeyCursor::Show()
{
    // A board without cells refuses to show it, with the same false as a cursor already shown.
    if (shown_ || rows_ < 1 || cols_ < 1) return false;
    shown_ = true;
    return true;
}

void KeyCursor::Move(CursorMove move)
{
    switch (move) {
    case CursorMove::Left: col_ = int16_t(std::max(1, col_ - 1)); break;
    case CursorMove::Right: col_ = int16_t(std::min<int>(cols_, col_ + 1)); break;
    case CursorMove::Up: row_ = int16_t(std::max(1, row_ - 1)); break;
    case CursorMove::Down: row_ = int16_t(std::min<int>(rows_, row_ + 1)); break;
    case CursorMove::RowStart: col_ = 1; break;
    case CursorMove::RowEnd: col_ = cols_; break;
    case CursorMove::ColumnTop: row_ = 1; break;
    case CursorMove::ColumnBottom: row_ = rows_; break;
    }
}
