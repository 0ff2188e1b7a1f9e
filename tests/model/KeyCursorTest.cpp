// The keyboard's cell: where it starts, how it moves, and that it stops at every edge.
#include "game/model/KeyCursor.h"

#include <gtest/gtest.h>

#include <utility>

namespace {
using M = CursorMove;

TEST(KeyCursorTest, StartsHiddenAtTheCentreOfEvenAndOddBoards)
{
    // An even side has no middle cell, and the centre is then the upper or left one of the two: 8
    // gives 4 and 30 gives 15, while 9 gives 5. That is (n + 1) / 2, rounded down.
    const struct { int16_t rows, cols, row, col; } cases[] = {
        {8, 8, 4, 4}, {9, 9, 5, 5}, {16, 30, 8, 15}, {20, 9, 10, 5}, {1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        KeyCursor k;
        k.Reset(c.rows, c.cols);
        EXPECT_FALSE(k.Shown());
        // Show answers whether this call made the cursor visible: true from hidden, false when it
        // is shown already.
        EXPECT_TRUE(k.Show()) << c.rows << "x" << c.cols;
        EXPECT_FALSE(k.Show()) << "a second show is no first one";
        EXPECT_EQ(std::make_pair(k.Row(), k.Col()), std::make_pair(c.row, c.col)) << c.rows << "x" << c.cols;
    }
}

// From each corner and the middle of each edge, every move: the ones that would leave the board
// keep the cursor where it is.
TEST(KeyCursorTest, EveryMoveStopsAtTheEdgesWithoutWrapping)
{
    constexpr int16_t R = 16, C = 30;
    // Each entry holds the start, the move and where it must end. From (1,1), Left and Up stay put
    // instead of wrapping to column 30 or row 16, while RowEnd jumps to (1,30) and keeps the row.
    const struct { int16_t row, col; M move; int16_t toRow, toCol; } cases[] = {
        {1, 1, M::Left, 1, 1},          {1, 1, M::Up, 1, 1},           {1, 1, M::Right, 1, 2},
        {1, 1, M::Down, 2, 1},          {1, 1, M::RowStart, 1, 1},     {1, 1, M::ColumnTop, 1, 1},
        {1, 1, M::RowEnd, 1, C},        {1, 1, M::ColumnBottom, R, 1}, {R, C, M::Right, R, C},
        {R, C, M::Down, R, C},          {R, C, M::Left, R, C - 1},     {R, C, M::Up, R - 1, C},
        {R, C, M::RowEnd, R, C},        {R, C, M::ColumnBottom, R, C}, {R, C, M::RowStart, R, 1},
        {R, C, M::ColumnTop, 1, C},     {1, C, M::Right, 1, C},        {1, C, M::Up, 1, C},
        {R, 1, M::Left, R, 1},          {R, 1, M::Down, R, 1},         {1, 15, M::Up, 1, 15},
        {R, 15, M::Down, R, 15},        {8, 1, M::Left, 8, 1},         {8, C, M::Right, 8, C},
        {8, 15, M::RowStart, 8, 1},     {8, 15, M::RowEnd, 8, C},      {8, 15, M::ColumnTop, 1, 15},
        {8, 15, M::ColumnBottom, R, 15},
    };
    for (const auto& c : cases) {
        KeyCursor k;
        k.Reset(R, C);
        k.Show();
        // Walk there from the centre with single steps, as a player would.
        while (k.Row() > c.row) k.Move(M::Up);
        while (k.Row() < c.row) k.Move(M::Down);
        while (k.Col() > c.col) k.Move(M::Left);
        while (k.Col() < c.col) k.Move(M::Right);
        // The walk starts at (8,15) and leans on the single steps, so this stops the test if they
        // lost the row while fixing the column; otherwise the checked move would start from the
        // wrong cell.
        ASSERT_EQ(std::make_pair(k.Row(), k.Col()), std::make_pair(c.row, c.col));
        k.Move(c.move);
        EXPECT_EQ(std::make_pair(k.Row(), k.Col()), std::make_pair(c.toRow, c.toCol))
            << "from " << c.row << "," << c.col << " move " << int(c.move);
    }
}

TEST(KeyCursorTest, HiddenByTheMouseItComesBackWhereItWasAndANewGameCentresIt)
{
    KeyCursor k;
    k.Reset(8, 8);
    k.Show();
    k.Move(M::RowEnd);
    k.Move(M::ColumnTop);
    k.Hide();
    EXPECT_TRUE(k.Show());
    // RowEnd takes (4,4) to (4,8) and ColumnTop takes that to (1,8). Hide and Show keep the cell;
    // Reset is what discards it.
    EXPECT_EQ(std::make_pair(k.Row(), k.Col()), std::make_pair(int16_t(1), int16_t(8)));
    k.Reset(9, 9);
    EXPECT_FALSE(k.Shown());
    k.Show();
    EXPECT_EQ(std::make_pair(k.Row(), k.Col()), std::make_pair(int16_t(5), int16_t(5)));
}
}
