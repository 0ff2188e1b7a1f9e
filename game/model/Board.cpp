// The rules of play: dealing, marking, opening with the flood, the win and the loss, the clock
// and the press feedback, all without drawing anything.
#include "game/model/Board.h"

#include "game/model/RandomSource.h"

#include <algorithm>
#include <cmath>

void Board::Reset(int16_t rows, int16_t cols, int16_t mines)
{
    rows_ = rows;
    cols_ = cols;
    mines_ = mines;
    values_.Create(rows, cols);
    states_.Create(rows, cols);
    cellsLeft_ = int16_t(rows * cols);
    minesLeft_ = mines;
    seconds_ = 0;
    clockRunning_ = false;
    outcome_ = Outcome::Playing;
    lostRow_ = lostCol_ = 0;
    face_ = FaceFrame::Normal;
    press_.shown = false;   // the rest of the record outlives the game, as the button may
}

void Board::Deal(int16_t rows, int16_t cols, int16_t mines, RandomSource& random, double secondsSinceMidnight)
{
    Reset(rows, cols, mines);
    PlaceMines(random, secondsSinceMidnight);
}

void Board::Lay(const std::vector<std::string>& rows)
{
    const int16_t height = int16_t(rows.size()), width = int16_t(rows.empty() ? 0 : rows[0].size());
    int16_t mines = 0;
    for (const std::string& row : rows) mines += int16_t(std::count(row.begin(), row.end(), '*'));
    Reset(height, width, mines);
    for (int r = 1; r <= height; ++r)
        for (int c = 1; c <= width && size_t(c) <= rows[size_t(r - 1)].size(); ++c)
            if (rows[size_t(r - 1)][size_t(c - 1)] == '*') PutMine(r, c);
}

// A mine, and one more for each of its neighbours that is no mine (the border collects counts
// too, which nothing reads).
void Board::PutMine(int row, int col)
{
    values_(row, col) = -1;
    for (int rr = row - 1; rr <= row + 1; ++rr)
        for (int cc = col - 1; cc <= col + 1; ++cc)
            if ((rr != row || cc != col) && values_(rr, cc) >= 0) ++values_(rr, cc);
}

// Picks the mines one by one out of a list of the cells left, each pick swapped out for the
// last candidate.
void Board::PlaceMines(RandomSource& random, double secondsSinceMidnight)
{
    random.Reseed(secondsSinceMidnight);
    const int N = rows_ * cols_;
    std::vector<int16_t> CandidateRow(size_t(N) + 1), CandidateCol(size_t(N) + 1);
    for (int16_t row = 1; row <= rows_; ++row)
        for (int16_t col = 1; col <= cols_; ++col) {
            const size_t k = size_t((row - 1) * cols_ + col);
            CandidateRow[k] = row;
            CandidateCol[k] = col;
        }
    int n = N;
    for (int mine = 0; mine < mines_; ++mine) {
        const size_t idx = std::min(size_t(std::floor(random.Next() * n)) + 1, size_t(n));
        PutMine(CandidateRow[idx], CandidateCol[idx]);
        CandidateRow[idx] = CandidateRow[size_t(n)];
        CandidateCol[idx] = CandidateCol[size_t(n)];
        --n;
    }
}

CellFrame Board::Look(int row, int col) const
{
    const bool pressed = press_.shown && press_.row == row && press_.col == col;
    const bool openedMine = outcome_ == Outcome::Lost && row == lostRow_ && col == lostCol_;
    return CellLook(State(row, col), Value(row, col), pressed, outcome_, openedMine);
}

void Board::SetState(BoardChange& change, int row, int col, CellState state)
{
    states_(row, col) = int16_t(state);
    if (row == press_.row && col == press_.col) press_.shown = false;
    change.cells.push_back({int16_t(row), int16_t(col)});
}

void Board::SetFace(BoardChange& change, FaceFrame face)
{
    face_ = face;
    change.face = true;
}

void Board::AddSecond(BoardChange& change)
{
    if (seconds_ >= ClockLimit) return;
    ++seconds_;
    change.seconds = true;
}

void Board::StopClock(BoardChange& change)
{
    clockRunning_ = false;
    change.clockStopped = true;
}

BoardChange Board::LeftDown(Spot at)
{
    BoardChange change;
    press_.onFace = at.face;
    press_.faceBefore = face_;
    if (at.face) {
        SetFace(change, FaceFrame::Pressed);
    } else {
        if (GameOver()) return change;
        SetFace(change, FaceFrame::Surprised);
    }
    if (GameOver() || !at.OnBoard()) return change;
    if (State(at.row, at.col) == CellState::Covered) {
        press_.row = at.row;
        press_.col = at.col;
        press_.shown = true;
        change.cells.push_back({at.row, at.col});
    } else {
        press_.row = press_.col = 0;
    }
    return change;
}

BoardChange Board::LeftMove(Spot at)
{
    BoardChange change;
    if (press_.onFace) SetFace(change, at.face ? FaceFrame::Pressed : press_.faceBefore);
    if (GameOver()) return change;
    // The pressed cell gets its raised look back, unless a mark was put on it meanwhile.
    if (press_.row > 0 && State(press_.row, press_.col) == CellState::Covered) {
        press_.shown = false;
        change.cells.push_back({press_.row, press_.col});
    }
    if (!at.OnBoard() || State(at.row, at.col) != CellState::Covered) return change;
    press_.row = at.row;
    press_.col = at.col;
    press_.shown = true;
    change.cells.push_back({at.row, at.col});
    return change;
}

BoardChange Board::LeftUp(Spot at)
{
    BoardChange change;
    // Forgotten without a redraw: the cell that opens is drawn by the opening.
    press_.row = press_.col = 0;
    press_.shown = false;
    if (press_.onFace && at.face) {
        change.newGame = true;
        return change;
    }
    SetFace(change, press_.faceBefore);
    if (GameOver() || !at.OnBoard()) return change;
    if (!clockRunning_) {
        // The first release of a game shows 1 at once; the next ticks follow a second apart.
        clockRunning_ = true;
        change.clockStarted = true;
        AddSecond(change);
    }
    if (State(at.row, at.col) == CellState::Covered) Open(change, at.row, at.col);
    return change;
}

BoardChange Board::CancelPress()
{
    BoardChange change;
    if (press_.shown) {
        press_.shown = false;
        change.cells.push_back({press_.row, press_.col});
    }
    press_.row = press_.col = 0;
    press_.onFace = false;
    SetFace(change, press_.faceBefore);
    return change;
}

BoardChange Board::Mark(Spot at)
{
    BoardChange change;
    if (GameOver() || !at.OnBoard()) return change;
    switch (State(at.row, at.col)) {
    case CellState::Covered:
        if (minesLeft_ < 1) break;   // no more flags than mines
        SetState(change, at.row, at.col, CellState::Flagged);
        --minesLeft_;
        change.mineCounter = true;
        break;
    case CellState::Flagged:
        SetState(change, at.row, at.col, CellState::Question);
        ++minesLeft_;
        change.mineCounter = true;
        break;
    case CellState::Question: SetState(change, at.row, at.col, CellState::Covered); break;
    case CellState::Opened: break;   // opened cells take no marks
    }
    return change;
}

void Board::Open(BoardChange& change, int16_t row, int16_t col)
{
    // A flood, a win or a loss may redraw every cell: one allocation for the whole click.
    change.cells.reserve(size_t(rows_) * size_t(cols_));
    if (Value(row, col) == -1) {
        change.sound = Sound::Explode;
        LoseGame(change, row, col);
        return;
    }
    change.sound = Sound::Ding;   // once, however much the flood opens
    SetState(change, row, col, CellState::Opened);
    CountOpened(change);
    if (Value(row, col) == 0) Flood(change);
}

// Whole-board sweeps until one opens nothing: constant memory, and every empty cell opened
// earlier passes the opening on, also to a neighbour whose mark was taken off since.
void Board::Flood(BoardChange& change)
{
    int16_t opened = 1;
    while (opened > 0) {
        opened = 0;
        ++change.sweeps;
        for (int16_t i = 1; i <= rows_; ++i) {
            const int16_t* states = states_.Row(i);
            const int16_t* values = values_.Row(i);
            for (int16_t j = 1; j <= cols_; ++j)
                if (states[j] == int16_t(CellState::Opened) && values[j] == 0) opened += OpenAround(change, i, j);
        }
    }
}

// Opens the covered neighbours of a cell, row by row; returns how many.
int16_t Board::OpenAround(BoardChange& change, int16_t row, int16_t col)
{
    int16_t opened = 0;
    const int16_t lastRow = std::min<int16_t>(int16_t(row + 1), rows_), lastCol = std::min<int16_t>(int16_t(col + 1), cols_);
    for (int16_t r = std::max<int16_t>(int16_t(row - 1), 1); r <= lastRow; ++r) {
        const int16_t* states = states_.Row(r);
        for (int16_t c = std::max<int16_t>(int16_t(col - 1), 1); c <= lastCol; ++c) {
            if (states[c] != int16_t(CellState::Covered)) continue;
            ++opened;
            SetState(change, r, c, CellState::Opened);
            CountOpened(change);
        }
    }
    return opened;
}

void Board::CountOpened(BoardChange& change)
{
    --cellsLeft_;
    if (cellsLeft_ == mines_) WinGame(change);
}

void Board::WinGame(BoardChange& change)
{
    for (int16_t i = 1; i <= rows_; ++i)
        for (int16_t j = 1; j <= cols_; ++j) {
            if (State(i, j) == CellState::Opened) continue;
            SetState(change, i, j, CellState::Flagged);
            minesLeft_ = 0;
            change.mineCounter = true;
        }
    SetFace(change, FaceFrame::Won);
    outcome_ = change.ended = Outcome::Won;
    StopClock(change);
}

// The reveal is in the looks only: no state changes, the opened mine stays covered.
void Board::LoseGame(BoardChange& change, int16_t row, int16_t col)
{
    outcome_ = change.ended = Outcome::Lost;
    lostRow_ = row;
    lostCol_ = col;
    change.cells.push_back({row, col});
    for (int16_t i = 1; i <= rows_; ++i)
        for (int16_t j = 1; j <= cols_; ++j) {
            if (i == row && j == col) continue;
            const bool mine = Value(i, j) == -1, flagged = State(i, j) == CellState::Flagged;
            if (mine != flagged) change.cells.push_back({i, j});
        }
    SetFace(change, FaceFrame::Lost);
    StopClock(change);
}

BoardChange Board::Tick()
{
    BoardChange change;
    AddSecond(change);
    return change;
}
