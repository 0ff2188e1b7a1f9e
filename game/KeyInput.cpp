// Keyboard play: the cursor and its moves, the key that presses and opens like the left
// button, and the keys that mark like the right one. The rules are the mouse's, asked of the
// same model with the cursor's cell.
#include "game/frmGame.h"

#include <optional>

namespace {
constexpr int kInset = 2;   // inside the cell's own edges

std::optional<CursorMove> MoveOf(tk::Key key)
{
    switch (key) {
    case tk::Key::Left: return CursorMove::Left;
    case tk::Key::Right: return CursorMove::Right;
    case tk::Key::Up: return CursorMove::Up;
    case tk::Key::Down: return CursorMove::Down;
    case tk::Key::Home: return CursorMove::RowStart;
    case tk::Key::End: return CursorMove::RowEnd;
    case tk::Key::PageUp: return CursorMove::ColumnTop;
    case tk::Key::PageDown: return CursorMove::ColumnBottom;
    default: return std::nullopt;
    }
}
}

void frmGame::Form_KeyDown(tk::Key key, int16_t Shift, bool repeated)
{
    // After the end only the menu and the face still answer, as for the mouse; and a key does
    // not join in while the left button is down.
    if (board_.GameOver() || mouseLeftHeld_) return;
    if (keyPress_ != tk::Key::None) {
        // A second key while one holds a press ends the press and does nothing else.
        if (key != keyPress_) CancelKeyPress();
        return;
    }
    if (const auto move = MoveOf(key)) {
        // The first arrow only shows where the cursor is.
        if (!cursor_.Show()) cursor_.Move(*move);
        DrawCursor();
        return;
    }
    if (repeated || !cursor_.Shown()) return;
    const Spot at = Spot::Cell(cursor_.Row(), cursor_.Col());
    const bool mark = key == tk::Key::M || (key == tk::Key::Space && (Shift & tk::vbShiftMask));
    if (mark) {
        ApplyChange(board_.Mark(at));
    } else if (key == tk::Key::Space || key == tk::Key::Enter) {
        keyPress_ = key;
        ApplyChange(board_.LeftDown(at));
    }
}

void frmGame::Form_KeyUp(tk::Key key, int16_t Shift)
{
    (void)Shift;
    if (key != keyPress_) return;
    keyPress_ = tk::Key::None;
    ApplyChange(board_.LeftUp(Spot::Cell(cursor_.Row(), cursor_.Col())));
}

// The key that held a press went up where this window cannot hear it.
void frmGame::Form_KeysLost()
{
    if (keyPress_ != tk::Key::None) CancelKeyPress();
}

void frmGame::CancelKeyPress()
{
    keyPress_ = tk::Key::None;
    ApplyChange(board_.CancelPress());
}

void frmGame::DrawCursor()
{
    if (!cursor_.Shown()) {
        HideFocusFrame();
        return;
    }
    const PixelPoint at = layout_.CellAt(cursor_.Row(), cursor_.Col());
    ShowFocusFrame(at.Left + kInset, at.Top + kInset, BoardLayout::Cell - 2 * kInset, BoardLayout::Cell - 2 * kInset);
}
