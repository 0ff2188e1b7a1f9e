#pragma once
// The keyboard's cell on the board: where it is, whether it shows, and how the keys move it.
// It stops at the edges; nothing wraps round.
#include <cstdint>

enum class CursorMove : int16_t { Left, Right, Up, Down, RowStart, RowEnd, ColumnTop, ColumnBottom };

class KeyCursor {
public:
    // A new game: hidden, to come back at the board's centre.
    void Reset(int16_t rows, int16_t cols);
    // Shows it where it was (the centre after a new game); true if it was hidden.
    bool Show();
    void Hide() { shown_ = false; }
    void Move(CursorMove move);

    bool Shown() const { return shown_; }
    int16_t Row() const { return row_; }
    int16_t Col() const { return col_; }

private:
    int16_t rows_ = 0, cols_ = 0;
    int16_t row_ = 0, col_ = 0;
    bool shown_ = false;
};
