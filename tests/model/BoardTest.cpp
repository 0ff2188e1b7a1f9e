// The rules of play on boards laid out as strings, with no window anywhere.
#include "game/model/Board.h"
#include "game/model/RandomSource.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
using S = CellState;
using F = CellFrame;

// A wall of mines cuts the board in two: a small area top left and a large one around it.
const std::vector<std::string> kWalled = {
    "....*...", "....*...", "....*...", "*****...", "........", "........", "........", "........",
};
// With its only mine in the corner, a click on (1,1) loses at once, while one click on a far cell
// floods the 63 others and wins, provided no mark stands in the way.
const std::vector<std::string> kOneMine = {
    "*.......", "........", "........", "........", "........", "........", "........", "........",
};

// A mouse click, or a key standing in for it: press and release over one cell. The release
// opens what it can.
BoardChange Click(Board& b, int16_t row, int16_t col)
{
    b.LeftDown(Spot::Cell(row, col));
    return b.LeftUp(Spot::Cell(row, col));
}

// Keeps the order and any cell listed twice, so comparing with it also checks that a flood reports
// each cell once. The set made by Cells below hides both.
std::vector<std::pair<int, int>> InOrder(const BoardChange& c)
{
    std::vector<std::pair<int, int>> cells;
    for (auto cell : c.cells) cells.push_back({cell.row, cell.col});
    return cells;
}

std::set<std::pair<int, int>> Cells(const BoardChange& c)
{
    std::set<std::pair<int, int>> cells;
    for (auto cell : c.cells) cells.insert({cell.row, cell.col});
    return cells;
}

// The board as a picture: 'o' opened, '.' covered, 'F' flag, '?' question mark.
std::vector<std::string> Picture(const Board& b)
{
    std::vector<std::string> rows;
    for (int r = 1; r <= b.Rows(); ++r) {
        // The state picks an index into the literal: opened 0, covered 1, flagged 2, and 3 for
        // what remains, the question mark.
        std::string row;
        for (int c = 1; c <= b.Cols(); ++c)
            row += "o.F?"[b.State(r, c) == S::Opened ? 0 : b.State(r, c) == S::Covered ? 1 : b.State(r, c) == S::Flagged ? 2 : 3];
        rows.push_back(row);
    }
    return rows;
}

TEST(BoardTest, LayCountsNeighboursAndStartsAFreshGame)
{
    Board b;
    b.Lay({"*..", "...", "..*"});
    EXPECT_EQ(b.Rows(), 3);
    EXPECT_EQ(b.Cols(), 3);
    EXPECT_EQ(b.Mines(), 2);
    EXPECT_EQ(b.MinesLeft(), 2);
    // Mines are counted here too, 9 and not 7, so a won game ends with this number equal to the
    // mine count, not at 0.
    EXPECT_EQ(b.CellsLeft(), 9);
    // The table counts from 0 and the board from 1, hence the r - 1 and c - 1 below; -1 stands for
    // a mine. The centre touches both mines and so holds 2.
    const int16_t want[3][3] = {{-1, 1, 0}, {1, 2, 1}, {0, 1, -1}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) {
            EXPECT_EQ(b.Value(r, c), want[r - 1][c - 1]) << r << "," << c;
            EXPECT_EQ(b.State(r, c), S::Covered);
            EXPECT_EQ(b.Look(r, c), F::Covered);
        }
    EXPECT_EQ(b.Face(), FaceFrame::Normal);
    EXPECT_EQ(b.Result(), Outcome::Playing);
    EXPECT_FALSE(b.ClockRunning());
}

// Gives Deal the same number at each draw, which makes its choice of cells predictable, and
// records the seeds so that a test can tell how often and with what it was reseeded.
class FixedRandom : public RandomSource {
public:
    explicit FixedRandom(double r) : r_(r) {}
    void Reseed(double seconds) override { seeds.push_back(seconds); }
    double Next() override { return r_; }
    std::vector<double> seeds;
private:
    double r_;
};

TEST(BoardTest, DealReseedsOnceAndTakesCandidatesInSwapRemoveOrder)
{
    Board b;
    FixedRandom first(0.0);
    b.Deal(8, 8, 10, first, 45296.789);
    EXPECT_EQ(first.seeds, std::vector<double>{45296.789});
    std::set<std::pair<int, int>> mines;
    // The loops go one cell past each edge, 0 to 9 on an 8 by 8 board, so a mine put outside the
    // playing area would turn up in the set.
    for (int r = 0; r <= 9; ++r)
        for (int c = 0; c <= 9; ++c)
            if (b.Value(r, c) == -1) mines.insert({r, c});
    // A draw of 0.0 takes the first candidate, and the last one moves into the gap: (1,1) goes
    // first, then (8,8) stands at the front, then (8,7) and so on through row 8, until (7,8) is
    // the tenth. Removing by shifting would give (1,1), (1,2), (1,3) instead.
    EXPECT_EQ(mines, (std::set<std::pair<int, int>>{{1, 1}, {8, 8}, {8, 7}, {8, 6}, {8, 5}, {8, 4}, {8, 3}, {8, 2}, {8, 1}, {7, 8}}));
    EXPECT_EQ(b.Value(7, 1), 2);

    // the same time of day deals the same board
    auto random = MakeTimeOfDayRandom();
    Board again, once;
    // Both deals share one generator, so the second can match only if Deal seeds it again from the
    // time; otherwise it would carry on where the first deal stopped.
    once.Deal(16, 30, 99, *random, 1234.5);
    again.Deal(16, 30, 99, *random, 1234.5);
    int count = 0;
    for (int r = 1; r <= 16; ++r)
        for (int c = 1; c <= 30; ++c) {
            EXPECT_EQ(once.Value(r, c), again.Value(r, c));
            count += once.Value(r, c) == -1;
        }
    EXPECT_EQ(count, 99);
}

TEST(BoardTest, MarksCycleAndNeverOutnumberTheMines)
{
    Board b;
    b.Lay({"*..", "...", "..*"});
    struct Step { S state; F look; int16_t left; bool counter; };
    // Each step holds the state, the look, the mines left after the mark and whether the counter
    // changed. With 2 mines the flag takes it to 1, the question mark gives it back, and clearing
    // the mark leaves it at 2, so no counter change is reported.
    for (Step s : {Step{S::Flagged, F::Flag, 1, true}, Step{S::Question, F::Question, 2, true}, Step{S::Covered, F::Covered, 2, false}}) {
        const BoardChange c = b.Mark(Spot::Cell(2, 2));
        EXPECT_EQ(Cells(c), (std::set<std::pair<int, int>>{{2, 2}}));
        EXPECT_EQ(c.mineCounter, s.counter);
        EXPECT_FALSE(c.face) << "marking leaves the face alone";
        EXPECT_EQ(c.sound, Sound::None);
        EXPECT_FALSE(c.clockStarted || c.clockStopped);
        EXPECT_EQ(b.State(2, 2), s.state);
        EXPECT_EQ(b.Look(2, 2), s.look);
        EXPECT_EQ(b.MinesLeft(), s.left);
    }
    b.Mark(Spot::Cell(1, 2));
    b.Mark(Spot::Cell(1, 3));
    // Flags count whether or not a mine lies beneath: neither (1,2) nor (1,3) holds one, yet
    // together they use up both.
    ASSERT_EQ(b.MinesLeft(), 0);
    EXPECT_TRUE(b.Mark(Spot::Cell(2, 1)).cells.empty()) << "no flag beyond the mine count";
    EXPECT_EQ(b.State(2, 1), S::Covered);
    b.Mark(Spot::Cell(1, 3));   // a flag still turns into a question mark
    EXPECT_EQ(b.State(1, 3), S::Question);
    EXPECT_EQ(b.MinesLeft(), 1);
    EXPECT_TRUE(b.Mark(Spot{}).cells.empty()) << "off the board";
}

TEST(BoardTest, FloodOpensTheAreaAndItsRimButNoMarksAndDingsOnce)
{
    Board b;
    b.Lay(kWalled);
    b.Mark(Spot::Cell(2, 2));
    b.Mark(Spot::Cell(1, 3)), b.Mark(Spot::Cell(1, 3));
    // (1,1) is 0 and opens (1,2) and (2,1). The same sweep reaches (1,2), which adds (2,3), then
    // (2,1), which adds (3,1) and (3,2), and last (2,3), which adds the remaining four. The marked
    // cells (2,2) and (1,3) stay shut and pass nothing on, and neither do the numbered cells along
    // the wall.
    const BoardChange c = Click(b, 1, 1);
    EXPECT_EQ(c.sound, Sound::Ding);
    EXPECT_EQ(Picture(b), (std::vector<std::string>{"oo?o....", "oFoo....", "oooo....", "........", "........", "........", "........", "........"}));
    // Every opened cell once, in the order the row-by-row sweeps opened them.
    EXPECT_EQ(InOrder(c), (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 3}, {3, 1}, {3, 2}, {1, 4}, {2, 4}, {3, 3}, {3, 4}}));
    EXPECT_EQ(c.sweeps, 2) << "the second sweep opens nothing";
    EXPECT_TRUE(c.clockStarted) << "the first release of the game";
    EXPECT_FALSE(c.clockStopped);
    EXPECT_TRUE(c.seconds);
    EXPECT_EQ(b.Seconds(), 1);
    EXPECT_TRUE(c.face);
    EXPECT_EQ(c.ended, Outcome::Playing);
    EXPECT_EQ(b.CellsLeft(), 64 - 10);
    EXPECT_EQ(b.Look(1, 4), OpenedFrame(2));
    EXPECT_EQ(b.Look(1, 1), F::Opened0);

    // the flag taken off is opened by the next flood, started on the other side of the wall
    b.Mark(Spot::Cell(2, 2)), b.Mark(Spot::Cell(2, 2));
    // Sweeps run over the whole board and not outward from the click, so the zeros opened earlier
    // beside (2,2) now open it, though the wall separates it from (8,8).
    const BoardChange again = Click(b, 8, 8);
    EXPECT_EQ(again.sound, Sound::Ding);
    EXPECT_FALSE(again.clockStarted) << "the clock runs already";
    EXPECT_EQ(Picture(b), (std::vector<std::string>{"oo?o.ooo", "oooo.ooo", "oooo.ooo", ".....ooo", "oooooooo", "oooooooo", "oooooooo", "oooooooo"}));
    // 55 cells are open and 9 are left, one more than the 8 mines, so the game goes on.
    EXPECT_EQ(b.Result(), Outcome::Playing) << "the question mark still hides a safe cell";
}

TEST(BoardTest, WinByTheLastNumberedCellOrInTheMiddleOfAFloodFlagsTheRest)
{
    for (bool byNumber : {true, false}) {
        Board b;
        b.Lay(kOneMine);
        if (byNumber) {
            // The flag keeps the flood out of (2,2), which leaves that cell and the mine. Two more
            // marks take it through the question mark back to covered, so the next click can open
            // it.
            b.Mark(Spot::Cell(2, 2));
            Click(b, 8, 8);
            ASSERT_EQ(b.CellsLeft(), 2);
            b.Mark(Spot::Cell(2, 2)), b.Mark(Spot::Cell(2, 2));
        } else {
            b.Mark(Spot::Cell(1, 1)), b.Mark(Spot::Cell(1, 1));   // a question mark on the mine
        }
        const BoardChange c = Click(b, byNumber ? 2 : 5, byNumber ? 2 : 5);
        EXPECT_EQ(c.ended, Outcome::Won);
        EXPECT_EQ(c.sound, Sound::Ding) << "the win has the opening's ding";
        EXPECT_EQ(c.clockStarted, !byNumber) << "a first click that wins starts the clock too";
        EXPECT_TRUE(c.clockStopped);
        EXPECT_EQ(b.Result(), Outcome::Won);
        // Winning puts a flag on the mine, whether it was covered or had a question mark, and
        // lists the cell among the changed ones.
        EXPECT_EQ(b.State(1, 1), S::Flagged);
        EXPECT_EQ(b.Look(1, 1), F::Flag);
        EXPECT_TRUE(Cells(c).count({1, 1}));
        EXPECT_EQ(b.MinesLeft(), 0);
        EXPECT_TRUE(c.mineCounter);
        EXPECT_EQ(b.Face(), FaceFrame::Won);
        EXPECT_FALSE(b.ClockRunning());
        EXPECT_EQ(b.CellsLeft(), 1);
    }
}

TEST(BoardTest, MineAsFirstClickRevealsInTheLooksOnly)
{
    Board b;
    b.Lay({"*.*.", "....", "..*.", "*..."});
    b.Mark(Spot::Cell(1, 3));                              // a right flag
    b.Mark(Spot::Cell(2, 2));                              // a wrong flag
    b.Mark(Spot::Cell(2, 4)), b.Mark(Spot::Cell(2, 4));    // a question mark on a safe cell
    b.Mark(Spot::Cell(4, 1)), b.Mark(Spot::Cell(4, 1));    // a question mark on a mine
    const BoardChange c = Click(b, 1, 1);
    EXPECT_TRUE(c.seconds);
    EXPECT_EQ(b.Seconds(), 1);
    EXPECT_TRUE(c.clockStarted && c.clockStopped) << "started, showing 1, and stopped";
    EXPECT_EQ(c.sound, Sound::Explode);
    EXPECT_EQ(c.ended, Outcome::Lost);
    // Reported are the clicked mine, the two mines without a flag and the wrong flag. The right
    // flag at (1,3) keeps its look and is left out, and so is the question mark at (2,4), which
    // hides no mine.
    EXPECT_EQ(Cells(c), (std::set<std::pair<int, int>>{{1, 1}, {3, 3}, {4, 1}, {2, 2}}));
    struct Case { int r, c; F look; };
    for (Case k : {Case{1, 1, F::MineLost}, Case{3, 3, F::Mine}, Case{4, 1, F::Mine}, Case{1, 3, F::Flag},
                   Case{2, 2, F::WrongFlag}, Case{2, 4, F::Question}, Case{1, 2, F::Covered}})
        EXPECT_EQ(b.Look(k.r, k.c), k.look) << k.r << "," << k.c;
    // The reveal changes looks and not states: the clicked mine still counts as covered, and all
    // 16 cells count as left.
    EXPECT_EQ(b.State(1, 1), S::Covered);
    EXPECT_EQ(b.CellsLeft(), 16);
    EXPECT_EQ(b.Face(), FaceFrame::Lost);
    EXPECT_FALSE(b.ClockRunning());
    EXPECT_EQ(b.Seconds(), 1);

    // nothing on the board reacts any more
    const BoardChange after = Click(b, 2, 3);
    EXPECT_TRUE(after.cells.empty());
    EXPECT_EQ(after.sound, Sound::None);
    EXPECT_FALSE(after.clockStarted);
    EXPECT_TRUE(b.Mark(Spot::Cell(2, 3)).cells.empty());
    EXPECT_EQ(b.State(2, 3), S::Covered);
    EXPECT_EQ(b.Face(), FaceFrame::Lost);
}

TEST(BoardTest, ClockStartsAtTheFirstReleaseOnTheBoardAndStopsAt999)
{
    Board b;
    b.Lay(kWalled);
    // A default Spot lies off the board. The clock has to wait for the first release over a cell,
    // even a flagged one where nothing opens.
    b.LeftDown(Spot{});
    EXPECT_FALSE(b.LeftUp(Spot{}).clockStarted) << "a release off the board starts no clock";
    b.Mark(Spot::Cell(5, 5));
    const BoardChange overFlag = Click(b, 5, 5);   // the clock starts, nothing opens
    EXPECT_TRUE(overFlag.clockStarted);
    EXPECT_EQ(overFlag.sound, Sound::None);
    EXPECT_TRUE(overFlag.cells.empty());
    EXPECT_TRUE(b.ClockRunning());
    EXPECT_EQ(b.Seconds(), 1);
    EXPECT_EQ(b.State(5, 5), S::Flagged);
    EXPECT_FALSE(Click(b, 5, 5).clockStarted);
    EXPECT_EQ(b.Seconds(), 1) << "a running clock gets no extra second";
    while (b.Seconds() < 998) ASSERT_TRUE(b.Tick().seconds);
    // This tick goes from 998 to 999. The next one reports no new seconds, but the clock still
    // counts as running: the number is capped, the clock not stopped.
    EXPECT_TRUE(b.Tick().seconds);
    EXPECT_EQ(b.Seconds(), 999);
    EXPECT_FALSE(b.Tick().seconds);
    EXPECT_EQ(b.Seconds(), 999);
    EXPECT_TRUE(b.ClockRunning());
}

TEST(BoardTest, PressedLookFollowsTheHeldPressOverCoveredCellsOnly)
{
    Board b;
    b.Lay(kWalled);
    b.Mark(Spot::Cell(6, 7));
    BoardChange c = b.LeftDown(Spot::Cell(6, 5));
    EXPECT_EQ(b.Face(), FaceFrame::Surprised);
    EXPECT_EQ(b.Look(6, 5), F::Pressed);
    EXPECT_EQ(std::pair(b.PressedRow(), b.PressedCol()), std::pair(int16_t(6), int16_t(5)));
    c = b.LeftMove(Spot::Cell(6, 6));
    EXPECT_EQ(Cells(c), (std::set<std::pair<int, int>>{{6, 5}, {6, 6}}));
    EXPECT_EQ(b.Look(6, 5), F::Covered);
    EXPECT_EQ(b.Look(6, 6), F::Pressed);
    c = b.LeftMove(Spot::Cell(6, 7));   // onto the flag
    EXPECT_EQ(b.Look(6, 7), F::Flag);
    EXPECT_EQ(b.Look(6, 6), F::Covered);
    // (6,6) rises, yet stays recorded as the pressed cell, because the flag does not take its
    // place.
    EXPECT_EQ(std::pair(b.PressedRow(), b.PressedCol()), std::pair(int16_t(6), int16_t(6)));

    // a mark put on the pressed cell ends its pressed look for good
    b.LeftMove(Spot::Cell(6, 5));
    b.Mark(Spot::Cell(6, 5));
    EXPECT_EQ(b.Look(6, 5), F::Flag);
    b.Mark(Spot::Cell(6, 5)), b.Mark(Spot::Cell(6, 5));
    // The cell is covered again and the press still held, but it does not sink again by itself.
    EXPECT_EQ(b.Look(6, 5), F::Covered);

    // Where the release falls decides, not where the press was before: (6,5), covered again, stays
    // closed. Row 0 then means that no cell is pressed, as rows start at 1.
    c = b.LeftUp(Spot::Cell(6, 7));
    EXPECT_EQ(b.PressedRow(), 0);
    EXPECT_TRUE(c.cells.empty()) << "the release forgets the pressed cell without a redraw";
    EXPECT_EQ(b.State(6, 7), S::Flagged) << "released on a flag: nothing opens";
    EXPECT_EQ(b.CellsLeft(), 64);
    EXPECT_EQ(b.Face(), FaceFrame::Normal);
}

TEST(BoardTest, FaceReleaseAsksForANewGameAndOtherwiseBringsTheFaceBack)
{
    Board b;
    b.Lay(kOneMine);
    Click(b, 1, 1);
    ASSERT_EQ(b.Result(), Outcome::Lost);
    b.LeftDown(Spot::Face());
    EXPECT_EQ(b.Face(), FaceFrame::Pressed);
    // The face shown before the press is kept so that moving off or releasing elsewhere can bring
    // it back, here the lost face and not the normal one.
    EXPECT_EQ(b.FaceBeforePress(), FaceFrame::Lost);
    b.LeftMove(Spot::Cell(4, 4));
    EXPECT_EQ(b.Face(), FaceFrame::Lost);
    EXPECT_EQ(b.Look(4, 4), F::Covered) << "no pressed look after the end";
    EXPECT_FALSE(b.LeftUp(Spot::Cell(4, 4)).newGame);
    EXPECT_EQ(b.Face(), FaceFrame::Lost) << "released elsewhere: the end-of-game face is back";
    b.LeftDown(Spot::Face());
    b.LeftMove(Spot::Cell(4, 4));
    // Coming back onto the face presses it again, because the press began there, and the release
    // can then ask for a new game.
    b.LeftMove(Spot::Face());
    EXPECT_EQ(b.Face(), FaceFrame::Pressed);
    const BoardChange fresh = b.LeftUp(Spot::Face());
    EXPECT_TRUE(fresh.newGame);
    EXPECT_TRUE(fresh.cells.empty() && !fresh.face) << "the new game draws everything itself";

    b.Lay(kOneMine);
    b.LeftDown(Spot::Cell(3, 3));
    b.LeftMove(Spot::Face());
    EXPECT_EQ(b.Face(), FaceFrame::Surprised);
    const BoardChange c = b.LeftUp(Spot::Face());
    EXPECT_FALSE(c.newGame) << "a press that began off the face starts nothing";
    EXPECT_EQ(b.Face(), FaceFrame::Normal);
}

// Keyboard play presses and releases through the same record as the mouse: whichever comes
// second finds the cell open and plays no second ding.
TEST(BoardTest, AKeyAndAMouseOnTheSameCellOpenItOnce)
{
    Board b;
    b.Lay(kWalled);
    b.LeftDown(Spot::Cell(5, 2));   // the key
    b.LeftDown(Spot::Cell(5, 2));   // the mouse
    const BoardChange first = b.LeftUp(Spot::Cell(5, 2));
    const BoardChange second = b.LeftUp(Spot::Cell(5, 2));
    EXPECT_EQ(first.sound, Sound::Ding);
    // (5,2) touches the mines at (4,1), (4,2) and (4,3), so it holds 3 and opens alone, without a
    // flood.
    EXPECT_EQ(InOrder(first), (std::vector<std::pair<int, int>>{{5, 2}}));
    EXPECT_EQ(second.sound, Sound::None);
    EXPECT_TRUE(second.cells.empty());
    EXPECT_EQ(b.CellsLeft(), 63);
}
}

namespace {
// A key held on a cell, then a mouse press: the key's press ends without opening anything, and
// the mouse's own click then opens the cell once.
TEST(BoardTest, ACancelledPressRaisesTheCellAndBringsTheFaceBack)
{
    Board b;
    b.Lay(kWalled);
    b.LeftDown(Spot::Cell(5, 2));
    ASSERT_EQ(b.Look(5, 2), F::Pressed);
    ASSERT_EQ(b.Face(), FaceFrame::Surprised);
    // Cancelling lifts the cell and restores the face as a release would, but does not count as
    // one: the clock is left for the first real click to start.
    const BoardChange cancelled = b.CancelPress();
    EXPECT_EQ(Cells(cancelled), (std::set<std::pair<int, int>>{{5, 2}}));
    EXPECT_EQ(b.Look(5, 2), F::Covered);
    EXPECT_TRUE(cancelled.face);
    EXPECT_EQ(b.Face(), FaceFrame::Normal);
    EXPECT_FALSE(b.ClockRunning());
    EXPECT_FALSE(cancelled.clockStarted);
    EXPECT_EQ(cancelled.sound, Sound::None);
    EXPECT_EQ(b.CellsLeft(), 64) << "nothing opens";
    EXPECT_EQ(b.PressedRow(), 0);

    EXPECT_EQ(Click(b, 5, 2).sound, Sound::Ding);
    EXPECT_EQ(Click(b, 5, 2).sound, Sound::None);
    EXPECT_EQ(b.CellsLeft(), 63);
    EXPECT_EQ(b.Face(), FaceFrame::Normal);
}

// A press on the face cancelled brings back the face it had, also after the end of a game.
TEST(BoardTest, ACancelledPressAfterALossKeepsTheLostFace)
{
    Board b;
    b.Lay(kOneMine);
    Click(b, 1, 1);
    ASSERT_EQ(b.Face(), FaceFrame::Lost);
    b.LeftDown(Spot::Face());
    ASSERT_EQ(b.Face(), FaceFrame::Pressed);
    b.CancelPress();
    EXPECT_EQ(b.Face(), FaceFrame::Lost);
    // The board must forget that the press began on the face; the release that still follows would
    // otherwise ask for a new game.
    EXPECT_FALSE(b.LeftUp(Spot::Face()).newGame) << "the cancelled press on the face starts no game";
}
}
