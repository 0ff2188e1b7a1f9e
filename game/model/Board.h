#pragma once
// The rules of play without a window: the board, the marks, opening with the flood, the win and
// the loss, the two counters and the press of the button or key that is held. Every operation
// returns what it changed, so the window draws just that and does what goes with it.
#include "game/model/CellGrid.h"
#include "game/model/Frames.h"

#include <cstdint>
#include <string>
#include <vector>

class RandomSource;

// What a press or a release is over: the face, a playing cell, or neither (row and col 0).
struct Spot {
    bool face = false;
    int16_t row = 0, col = 0;
    static Spot Face() { return {true, 0, 0}; }
    static Spot Cell(int16_t row, int16_t col) { return {false, row, col}; }
    bool OnBoard() const { return row > 0; }
};

// Ding: a safe cell opened; Explode: a mine opened.
enum class Sound : int16_t { None, Ding, Explode };

struct BoardChange {
    struct Cell {
        int16_t row, col;
    };
    std::vector<Cell> cells;   // cells to draw again, in the order they changed
    bool mineCounter = false, seconds = false, face = false;   // displays to draw again
    Sound sound = Sound::None;
    bool clockStarted = false, clockStopped = false;   // a first click on a mine does both
    Outcome ended = Outcome::Playing;   // the game ended with this operation
    bool newGame = false;               // a press and release on the face: deal again
    int16_t sweeps = 0;                 // how often the flood went over the whole board
};

class Board {
public:
    static constexpr int16_t ClockLimit = 999;

    // A new game of rows x cols cells with `mines` mines, placed by `random` reseeded from the
    // time of day given.
    void Deal(int16_t rows, int16_t cols, int16_t mines, RandomSource& random, double secondsSinceMidnight);
    // A new game on a board given row by row, '*' a mine and anything else a safe cell.
    void Lay(const std::vector<std::string>& rows);

    int16_t Rows() const { return rows_; }
    int16_t Cols() const { return cols_; }
    int16_t Mines() const { return mines_; }
    int16_t Value(int row, int col) const { return values_(row, col); }   // -1 a mine, else 0..8
    CellState State(int row, int col) const { return CellState(states_(row, col)); }
    CellFrame Look(int row, int col) const;
    int16_t CellsLeft() const { return cellsLeft_; }
    int16_t MinesLeft() const { return minesLeft_; }
    int16_t Seconds() const { return seconds_; }
    bool ClockRunning() const { return clockRunning_; }
    Outcome Result() const { return outcome_; }
    bool GameOver() const { return outcome_ != Outcome::Playing; }
    FaceFrame Face() const { return face_; }

    // The press record: the cell that was pressed last (0 when none) and the face shown when the
    // left press began.
    int16_t PressedRow() const { return press_.row; }
    int16_t PressedCol() const { return press_.col; }
    bool PressedOnFace() const { return press_.onFace; }
    FaceFrame FaceBeforePress() const { return press_.faceBefore; }

    // The left button (or the key that stands in for it) pressed, moved while held alone, and
    // released. The release over a covered cell opens it: the flood opens the empty areas, and
    // the game may end.
    BoardChange LeftDown(Spot at);
    BoardChange LeftMove(Spot at);
    BoardChange LeftUp(Spot at);
    // The press ends without a release: the cell is raised again, the face comes back, nothing
    // opens and the clock stays as it is.
    BoardChange CancelPress();
    // The right or middle button: flag, question mark, covered again.
    BoardChange Mark(Spot at);
    // One second more, up to ClockLimit.
    BoardChange Tick();

private:
    void Reset(int16_t rows, int16_t cols, int16_t mines);
    void PutMine(int row, int col);
    void PlaceMines(RandomSource& random, double secondsSinceMidnight);
    void SetState(BoardChange& change, int row, int col, CellState state);
    void SetFace(BoardChange& change, FaceFrame face);
    void Open(BoardChange& change, int16_t row, int16_t col);
    void Flood(BoardChange& change);
    int16_t OpenAround(BoardChange& change, int16_t row, int16_t col);
    void CountOpened(BoardChange& change);
    void WinGame(BoardChange& change);
    void LoseGame(BoardChange& change, int16_t row, int16_t col);
    void StopClock(BoardChange& change);
    void AddSecond(BoardChange& change);

    struct Press {
        int16_t row = 0, col = 0;   // the cell pressed last
        bool shown = false;         // whether it still shows the pressed look
        bool onFace = false;
        FaceFrame faceBefore = FaceFrame::Pressed;
    };

    CellGrid values_;   // -1 a mine, else the mines among the eight neighbours
    CellGrid states_;   // CellState, as numbers
    int16_t rows_ = 0, cols_ = 0, mines_ = 0;
    int16_t cellsLeft_ = 0, minesLeft_ = 0, seconds_ = 0;
    bool clockRunning_ = false;
    Outcome outcome_ = Outcome::Playing;
    int16_t lostRow_ = 0, lostCol_ = 0;
    FaceFrame face_ = FaceFrame::Normal;
    Press press_;
};
