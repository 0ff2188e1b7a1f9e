// The rules of play: dealing, marking, opening with the flood, the win and the loss, the clock
// and the press feedback, all without drawing anything.
#include "game/Board.h"

#include "game/RandomSource.h"

#include <algorithm>
#include <cmath>

BoardChange& Board::Begin()
{
    change_.cells.clear();
    change_.mineCounter = change_.clock = change_.face = change_.newGame = false;
    change_.sound = Sound::None;
    change_.ended = Outcome::Playing;
    change_.open = Spot{};
    change_.sweeps = 0;
    return change_;
}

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
    Begin();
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

void Board::SetState(int row, int col, CellState state)
{
    states_(row, col) = int16_t(state);
    if (row == press_.row && col == press_.col) press_.shown = false;
    change_.cells.push_back({int16_t(row), int16_t(col)});
}

void Board::SetFace(FaceFrame face)
{
    face_ = face;
    change_.face = true;
}

void Board::AddSecond()
{
    if (seconds_ >= ClockLimit) return;
    ++seconds_;
    change_.clock = true;
}

const BoardChange& Board::LeftDown(Spot at)
{
    Begin();
    press_.onFace = at.face;
    press_.faceBefore = face_;
    if (at.face) {
        SetFace(FaceFrame::Pressed);
    } else {
        if (GameOver()) return change_;
        SetFace(FaceFrame::Surprised);
    }
    if (GameOver() || !at.OnBoard()) return change_;
    if (State(at.row, at.col) == CellState::Covered) {
        press_.row = at.row;
        press_.col = at.col;
        press_.shown = true;
        change_.cells.push_back({at.row, at.col});
    } else {
        press_.row = press_.col = 0;
    }
    return change_;
}

const BoardChange& Board::LeftMove(Spot at)
{
    Begin();
    if (press_.onFace) SetFace(at.face ? FaceFrame::Pressed : press_.faceBefore);
    if (GameOver()) return change_;
    // The pressed cell gets its raised look back, unless a mark was put on it meanwhile.
    if (press_.row > 0 && State(press_.row, press_.col) == CellState::Covered) {
        press_.shown = false;
        change_.cells.push_back({press_.row, press_.col});
    }
    if (!at.OnBoard() || State(at.row, at.col) != CellState::Covered) return change_;
    press_.row = at.row;
    press_.col = at.col;
    press_.shown = true;
    change_.cells.push_back({at.row, at.col});
    return change_;
}

const BoardChange& Board::LeftUp(Spot at)
{
    Begin();
    // Forgotten without a redraw: the cell that opens is drawn by the opening.
    press_.row = press_.col = 0;
    press_.shown = false;
    if (press_.onFace && at.face) {
        change_.newGame = true;
        return change_;
    }
    SetFace(press_.faceBefore);
    if (GameOver() || !at.OnBoard()) return change_;
    if (!clockRunning_) {
        // The first release of a game shows 1 at once; the next ticks follow a second apart.
        clockRunning_ = true;
        AddSecond();
    }
    if (State(at.row, at.col) == CellState::Covered) change_.open = at;
    return change_;
}

const BoardChange& Board::CancelPress()
{
    Begin();
    if (press_.shown) {
        press_.shown = false;
        change_.cells.push_back({press_.row, press_.col});
    }
    press_.row = press_.col = 0;
    press_.onFace = false;
    SetFace(press_.faceBefore);
    return change_;
}

const BoardChange& Board::Mark(Spot at)
{
    Begin();
    if (GameOver() || !at.OnBoard()) return change_;
    switch (State(at.row, at.col)) {
    case CellState::Covered:
        if (minesLeft_ < 1) break;   // no more flags than mines
        SetState(at.row, at.col, CellState::Flagged);
        --minesLeft_;
        change_.mineCounter = true;
        break;
    case CellState::Flagged:
        SetState(at.row, at.col, CellState::Question);
        ++minesLeft_;
        change_.mineCounter = true;
        break;
    case CellState::Question: SetState(at.row, at.col, CellState::Covered); break;
    case CellState::Opened: break;   // opened cells take no marks
    }
    return change_;
}

const BoardChange& Board::Open(int16_t row, int16_t col)
{
    Begin();
    if (GameOver() || State(row, col) != CellState::Covered) return change_;
    if (Value(row, col) == -1) {
        LoseGame(row, col);
        change_.sound = Sound::Explode;
        return change_;
    }
    change_.sound = Sound::Ding;
    SetState(row, col, CellState::Opened);
    CountOpened();
    if (Value(row, col) != 0) return change_;

    // Whole-board sweeps until one opens nothing: constant memory, and every empty cell opened
    // earlier passes the opening on, also to a neighbour whose mark was taken off since.
    int16_t opened = 1;
    while (opened > 0) {
        opened = 0;
        ++change_.sweeps;
        for (int16_t i = 1; i <= rows_; ++i)
            for (int16_t j = 1; j <= cols_; ++j) {
                if (states_(i, j) != int16_t(CellState::Opened) || values_(i, j) != 0) continue;
                for (int16_t r = int16_t(i - 1); r <= i + 1; ++r)
                    for (int16_t c = int16_t(j - 1); c <= j + 1; ++c) {
                        if (r < 1 || r > rows_ || c < 1 || c > cols_ || states_(r, c) != int16_t(CellState::Covered))
                            continue;
                        ++opened;
                        SetState(r, c, CellState::Opened);
                        CountOpened();
                    }
            }
    }
    return change_;
}

void Board::CountOpened()
{
    --cellsLeft_;
    if (cellsLeft_ == mines_) WinGame();
}

void Board::WinGame()
{
    for (int16_t i = 1; i <= rows_; ++i)
        for (int16_t j = 1; j <= cols_; ++j) {
            if (State(i, j) == CellState::Opened) continue;
            SetState(i, j, CellState::Flagged);
            minesLeft_ = 0;
            change_.mineCounter = true;
        }
    SetFace(FaceFrame::Won);
    outcome_ = change_.ended = Outcome::Won;
    clockRunning_ = false;
}

// The reveal is in the looks only: no state changes, the opened mine stays covered.
void Board::LoseGame(int16_t row, int16_t col)
{
    outcome_ = change_.ended = Outcome::Lost;
    lostRow_ = row;
    lostCol_ = col;
    change_.cells.push_back({row, col});
    for (int16_t i = 1; i <= rows_; ++i)
        for (int16_t j = 1; j <= cols_; ++j) {
            if (i == row && j == col) continue;
            const bool mine = Value(i, j) == -1, flagged = State(i, j) == CellState::Flagged;
            if (mine != flagged) change_.cells.push_back({i, j});
        }
    SetFace(FaceFrame::Lost);
    clockRunning_ = false;
}

const BoardChange& Board::Tick()
{
    Begin();
    AddSecond();
    return change_;
}
