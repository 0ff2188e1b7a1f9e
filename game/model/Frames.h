#pragma once
// The frames of the three picture strips, and what a cell and the face can be.
#include <cstdint>

// A cell's mark or its opening. The numbers are the ones the board arrays hold.
enum class CellState : int16_t { Covered = 0, Flagged = 1, Question = 2, Opened = 3 };

enum class Outcome : int16_t { Playing, Won, Lost };

// The cell strip, 16 x 16 pixels a frame, top to bottom. An opened cell with n neighbouring
// mines is frame Opened0 - n; the empty opened cell doubles as the pressed look.
enum class CellFrame : int16_t {
    Covered = 0,
    Flag = 1,
    Question = 2,
    MineLost = 3,   // the mine that was opened
    WrongFlag = 4,
    Mine = 5,
    Pressed = 15,
    Opened0 = 15,
};

// The face strip, 24 x 24 pixels a frame.
enum class FaceFrame : int16_t { Pressed = 0, Won = 1, Lost = 2, Surprised = 3, Normal = 4 };

// The digit strip, 13 x 23 pixels a frame: the minus on top, then nine down to zero.
enum class DigitFrame : int16_t { Minus = 0, Nine = 2, Zero = 11 };

constexpr CellFrame OpenedFrame(int16_t neighbours)
{
    return CellFrame(int16_t(int16_t(CellFrame::Opened0) - neighbours));
}
constexpr DigitFrame DigitFrameOf(int digit)
{
    return DigitFrame(int16_t(int16_t(DigitFrame::Zero) - digit));
}

// How a cell looks: from its state and value, whether the held press shows on it, and how the
// game ended (a loss reveals the mines and the wrong flags without changing any state).
constexpr CellFrame CellLook(CellState state, int16_t value, bool pressed, Outcome outcome, bool openedMine)
{
    if (outcome == Outcome::Lost) {
        if (openedMine) return CellFrame::MineLost;
        if (value == -1 && state != CellState::Flagged) return CellFrame::Mine;
        if (value != -1 && state == CellState::Flagged) return CellFrame::WrongFlag;
    }
    switch (state) {
    case CellState::Opened: return OpenedFrame(value);
    case CellState::Flagged: return CellFrame::Flag;
    case CellState::Question: return CellFrame::Question;
    case CellState::Covered: break;
    }
    return pressed ? CellFrame::Pressed : CellFrame::Covered;
}
