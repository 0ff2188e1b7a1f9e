// Hit tests, press feedback, the face button and marking, driven through the mouse handlers.
#include "GameFixture.h"

#include <algorithm>
#include <cmath>

namespace {
// Button bits: one alone names the button pressed or released, while several joined with |
// describe what is held during a move.
constexpr int16_t L = tk::vbLeftButton, R = tk::vbRightButton, M = tk::vbMiddleButton;

// Two mines in the top corners: a 1 beside each, and every empty cell opens the whole rest.
const std::vector<std::string> kBoard = {
    "*......*",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
    "........",
};

// Every test starts on kBoard with all cells covered, mines at (1, 1) and (1, 8), and two mines
// left to flag. The window has to be loaded before the board is dealt. Tests act through the mouse
// handlers and then check the model and the pixels separately, since either could be right without
// the other.
class MouseInputTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        Deal(kBoard);
    }
};

TEST_F(MouseInputTest, BoardBoundsAndCellsAlongEachAxis)
{
    ASSERT_EQ(f.Layout().Board.Left, 12);
    ASSERT_EQ(f.Layout().Board.Top, 55);
    ASSERT_EQ(f.Layout().Board.Width, f.Layout().Board.Height) << "the board is square, so one table serves both axes";
    const int W = f.Layout().Board.Width;
    // offset from the board's left or top edge -> column or row, 0 = off the board
    struct Case { int d; int16_t cell; };
    // A cell owns its far edge but not its near one: offset 16 is still cell 1 and 17 is the first
    // of cell 2. Offset 0 would belong to a cell before the first, so it counts as off the board.
    const Case cases[] = {
        {0, 0}, {1, 1}, {16, 1}, {17, 2}, {32, 2}, {33, 3}, {W - 1, 8}, {W, 0},
    };
    // The other coordinate stays in the middle of cell 4, so it is always on the board and must
    // come back as 4 whatever the tested offset is.
    const int midX = CellX(4), midY = CellY(4);
    for (const Case& c : cases) {
        // No cell has index -1, so an output that was never written would show up in the
        // comparison.
        int16_t row = -1, col = -1;
        EXPECT_EQ(f.PointInBoard(12 + c.d, midY), c.cell != 0) << "x offset " << c.d;
        EXPECT_EQ(f.PointInBoard(midX, 55 + c.d), c.cell != 0) << "y offset " << c.d;
        if (!c.cell) continue;
        f.PointToCell(12 + c.d, midY, row, col);
        EXPECT_EQ(std::pair(row, col), std::pair(int16_t(4), c.cell)) << "x offset " << c.d;
        f.PointToCell(midX, 55 + c.d, row, col);
        EXPECT_EQ(std::pair(row, col), std::pair(c.cell, int16_t(4))) << "y offset " << c.d;
    }
}

TEST_F(MouseInputTest, FaceHitAreaIsInclusiveAndStopsShortOfTheBoxEdge)
{
    // On the 8-column board the box spans 63..88 across and 15..40 down.
    const int l = f.Layout().Face.Left, t = f.Layout().Face.Top;
    ASSERT_EQ(std::pair(l, t), std::pair(63, 15));
    struct Case { int x, y; bool in; };
    // Across, offsets 1 to 24 hit; down, 0 to 24 do. The box's left column is therefore outside
    // while its top row is inside.
    const Case cases[] = {
        {l + 1, t, true}, {l + 24, t + 24, true}, {l + 24, t, true}, {l + 1, t + 24, true},
        {l, t + 12, false}, {l + 12, t - 1, false}, {l + 25, t + 12, false}, {l + 12, t + 25, false},
    };
    for (const Case& c : cases) EXPECT_EQ(f.PointInFace(c.x, c.y), c.in) << c.x - l << "," << c.y - t;
}

// The hit tests as they were reckoned in twips, 15 to the pixel, with a pointer at the
// pixel's corner; the pixel tests must agree with them at every pixel of every board.
struct TwipsHits {
    int cols;
    // The division is done in whole numbers before the conversion to double. With 8 columns, 2265
    // / 2 gives 1132 and the left edge is 952 twips, so the hit area up to 1312 holds pixels 64 to
    // 87.
    double faceLeft() const { return (cols * 240 + 345) / 2 - 180; }
    bool FaceX(double X) const { return faceLeft() <= X && X <= faceLeft() + 360; }
    static bool FaceY(double Y) { return 225 <= Y && Y <= 225 + 360; }
    // One pixel is cut off at each end: 8 cells from 180 accept 195 to 2085 twips, which is pixels
    // 13 to 139.
    static bool BoardAxis(double v, int start, int cells) { return start + 15 <= v && v <= start + cells * 240 - 15; }
    // Divides by the 240 twips of a cell and rounds up, so an exact multiple stays in the earlier
    // cell. Pixel 28 gives 420 - 180 = 240 and index 1; pixel 29 gives 255 and index 2. Callers
    // check BoardAxis first, which keeps the difference positive.
    static int16_t Index(double v, int start)
    {
        const auto d = int32_t(std::nearbyint(v - start));
        return int16_t(d / 240 + (d % 240 > 0 ? 1 : 0));
    }
};

TEST_F(MouseInputTest, HitTestsAgreeWithTheTwipsReckoningAtEveryPixel)
{
    // Columns run from 8 to 30, but rows stop at 20, so the larger sizes are tested as wide
    // boards.
    for (int16_t size = 8; size <= 30; ++size) {
        modSettings::Settings settings = f.CurrentSettings();
        settings.Rang = 3;
        settings.SizeX = size;
        settings.SizeY = int16_t(std::min<int>(size, 20));
        settings.KolMines = 10;
        f.UseSettings(settings);
        f.NewGame();
        const int16_t SizeX = settings.SizeX, SizeY = settings.SizeY;
        const TwipsHits old{SizeX};
        // The sweep goes 20 pixels beyond the window on both sides, so negative and too large
        // coordinates are checked as well. The y values passed in are known hits, which leaves x
        // alone to decide the result.
        for (int x = -20; x < f.Layout().ClientWidth + 20; ++x) {
            const double X = 15.0 * x;
            ASSERT_EQ(f.PointInFace(x, FaceY()), old.FaceX(X)) << "x " << x << " on " << size << " columns";
            // 180 and 825 twips, the latter used for rows below, are the board's corner at 12 and
            // 55 pixels, times 15.
            const bool in = TwipsHits::BoardAxis(X, 180, SizeX);
            ASSERT_EQ(f.PointInBoard(x, CellY(1)), in) << "x " << x << " on " << size << " columns";
            if (!in) continue;
            int16_t row = 0, col = 0;
            f.PointToCell(x, CellY(1), row, col);
            ASSERT_EQ(col, TwipsHits::Index(X, 180)) << "x " << x << " on " << size << " columns";
        }
        for (int y = -20; y < f.Layout().ClientHeight + 20; ++y) {
            const double Y = 15.0 * y;
            ASSERT_EQ(f.PointInFace(FaceX(), y), TwipsHits::FaceY(Y)) << "y " << y;
            const bool in = TwipsHits::BoardAxis(Y, 825, SizeY);
            ASSERT_EQ(f.PointInBoard(CellX(1), y), in) << "y " << y << " on " << SizeY << " rows";
            if (!in) continue;
            int16_t row = 0, col = 0;
            f.PointToCell(CellX(1), y, row, col);
            ASSERT_EQ(row, TwipsHits::Index(Y, 825)) << "y " << y << " on " << SizeY << " rows";
        }
    }
}

TEST_F(MouseInputTest, RightOrMiddleCyclesFlagQuestionCovered)
{
    for (int16_t button : {R, M}) {
        Deal(kBoard);
        ASSERT_EQ(f.Model().MinesLeft(), 2);
        struct Step { int16_t state; int frame; int16_t counter; };
        // State and strip frame share their numbers here: 1 is a flag, 2 a question mark, 0
        // covered. Only a flag takes one off the counter, so it goes 2, 1, 2, 2 over the cycle.
        for (Step s : {Step{1, 1, 1}, Step{2, 2, 2}, Step{0, 0, 2}}) {
            Press(button, CellX(3), CellY(5));
            EXPECT_EQ(int16_t(f.Model().State(5, 3)), s.state) << "button " << button;
            EXPECT_TRUE(ShowsCell(5, 3, s.frame)) << "button " << button;
            EXPECT_EQ(f.Model().MinesLeft(), s.counter) << "button " << button;
            Release(button, CellX(3), CellY(5));   // releasing these buttons does nothing
            EXPECT_EQ(int16_t(f.Model().State(5, 3)), s.state);
        }
        EXPECT_EQ(f.Model().Face(), FaceFrame::Normal) << "marking leaves the face alone";
        // Row 0 stands for no pressed cell, as rows and columns count from 1.
        EXPECT_EQ(f.Model().PressedRow(), 0);
        EXPECT_FALSE(f.Timer1.Enabled());
    }
}

TEST_F(MouseInputTest, NoFlagBeyondTheMineCountButAFlagStillTurnsIntoAQuestionMark)
{
    RightClick(3, 3);
    RightClick(3, 4);
    ASSERT_EQ(f.Model().MinesLeft(), 0);
    RightClick(3, 5);
    EXPECT_EQ(int16_t(f.Model().State(3, 5)), 0);
    EXPECT_TRUE(ShowsCell(3, 5, 0));
    EXPECT_EQ(f.Model().MinesLeft(), 0);
    // Only setting a new flag is refused at zero. An existing flag still moves on and gives its
    // mine back to the counter, 0 to 1.
    RightClick(3, 4);
    EXPECT_EQ(int16_t(f.Model().State(3, 4)), 2);
    EXPECT_EQ(f.Model().MinesLeft(), 1);
}

TEST_F(MouseInputTest, OpenedCellsAndEndedGamesTakeNoMarks)
{
    LeftClick(2, 1);   // a 1 beside the corner mine: opens alone
    ASSERT_EQ(int16_t(f.Model().State(2, 1)), 3);
    RightClick(2, 1);
    EXPECT_EQ(int16_t(f.Model().State(2, 1)), 3);
    // Frame 14 is an opened 1, by the same 15 - n rule; frame 15 is the pressed look.
    EXPECT_TRUE(ShowsCell(2, 1, 14));
    EXPECT_EQ(f.Model().MinesLeft(), 2);

    LeftClick(1, 1);   // the mine
    ASSERT_TRUE(f.Model().GameOver());
    RightClick(5, 5);
    EXPECT_EQ(int16_t(f.Model().State(5, 5)), 0);
    EXPECT_EQ(f.Model().MinesLeft(), 2);
}

TEST_F(MouseInputTest, PressedLookFollowsTheLeftButtonOverCoveredCellsOnly)
{
    RightClick(4, 5);   // a flag

    // From here the left button stays down until the release at the end, and each move depends on
    // the cell the previous one left pressed.
    Press(L, CellX(3), CellY(4));
    EXPECT_TRUE(ShowsCell(4, 3, 15));
    EXPECT_EQ(std::pair(f.Model().PressedRow(), f.Model().PressedCol()), std::pair(int16_t(4), int16_t(3)));
    EXPECT_TRUE(ShowsFace(3));

    Move(L, CellX(4), CellY(4));
    EXPECT_TRUE(ShowsCell(4, 3, 0)) << "the cell left behind is raised again";
    EXPECT_TRUE(ShowsCell(4, 4, 15));

    Move(L, CellX(5), CellY(4));   // onto the flag
    EXPECT_TRUE(ShowsCell(4, 4, 0));
    EXPECT_TRUE(ShowsCell(4, 5, 1)) << "a flag never looks pressed";
    EXPECT_EQ(std::pair(f.Model().PressedRow(), f.Model().PressedCol()), std::pair(int16_t(4), int16_t(4)))
        << "the pressed cell is remembered until another takes its place";

    Move(L, FaceX(), FaceY());   // off the board: the press began elsewhere, so the face stays 3
    EXPECT_TRUE(ShowsFace(3));

    // The release goes by the cell under the pointer, not the remembered one at (4, 4), and clears
    // the remembered cell.
    Release(L, CellX(5), CellY(4));
    EXPECT_EQ(f.Model().PressedRow(), 0);
    EXPECT_EQ(f.Model().PressedCol(), 0);
    EXPECT_TRUE(ShowsFace(4));
    EXPECT_EQ(int16_t(f.Model().State(4, 5)), 1) << "released on a flag: nothing opens";
}

TEST_F(MouseInputTest, PressOnAFlagRecordsNoPressedCell)
{
    RightClick(6, 6);
    Press(L, CellX(6), CellY(6));
    EXPECT_EQ(f.Model().PressedRow(), 0);
    EXPECT_TRUE(ShowsCell(6, 6, 1));
    EXPECT_TRUE(ShowsFace(3));
}

TEST_F(MouseInputTest, AnyLeftPressOffTheFaceSurprisesTheFaceUntilRelease)
{
    // the mines counter, the frame around the board, the top left corner
    for (auto [x, y] : {std::pair{300.f, 300.f}, std::pair{150.f, 1500.f}, std::pair{0.f, 0.f}}) {
        Press(L, x, y);
        EXPECT_TRUE(ShowsFace(3)) << x << "," << y;
        Release(L, x, y);
        EXPECT_TRUE(ShowsFace(4)) << x << "," << y;
        EXPECT_FALSE(f.Timer1.Enabled()) << "a release off the board starts no clock";
    }
}

TEST_F(MouseInputTest, LeftAndRightHeldTogetherGiveNoFeedback)
{
    Press(L, FaceX(), FaceY());
    Press(R, FaceX(), FaceY());
    Move(L | R, CellX(3), CellY(3));
    EXPECT_TRUE(ShowsFace(0)) << "the face keeps its pressed look";
    EXPECT_TRUE(ShowsCell(3, 3, 0));
    // Both buttons are let go off the face and off the board, so the second half begins with
    // nothing held and without starting a new game.
    Release(R, 0, 0);
    Release(L, 0, 0);

    Press(L, CellX(2), CellY(2));
    Press(R, CellX(2), CellY(2));   // marks the cell under the pointer
    ASSERT_EQ(int16_t(f.Model().State(2, 2)), 1);
    // Feedback needs the left button and no other. With another button beside it, or none at all,
    // a move must leave the cells and the face as they were.
    for (int16_t held : {int16_t(L | R), int16_t(L | M), int16_t(0)}) {
        Move(held, CellX(3), CellY(3));
        EXPECT_TRUE(ShowsCell(3, 3, 0)) << "buttons " << held;
        EXPECT_TRUE(ShowsCell(2, 2, 1)) << "buttons " << held;
        EXPECT_TRUE(ShowsFace(3)) << "buttons " << held;
    }
}

TEST_F(MouseInputTest, AFlagSetUnderTheHeldLeftButtonKeepsItsLook)
{
    Press(L, CellX(2), CellY(2));
    Press(R, CellX(2), CellY(2));   // flags the pressed cell
    Release(R, CellX(2), CellY(2));
    // Moving on raises the cell left behind, and that cell is now flagged. It may only be redrawn
    // as covered if it still is covered.
    Move(L, CellX(3), CellY(3));    // the left button alone again: the pressed look moves on
    EXPECT_TRUE(ShowsCell(2, 2, 1)) << "the flag must not be drawn over as a covered cell";
    EXPECT_TRUE(ShowsCell(3, 3, 15));
    Release(L, CellX(3), CellY(3));
    EXPECT_EQ(int16_t(f.Model().State(2, 2)), 1);
}

TEST_F(MouseInputTest, FaceFollowsThePointerWhileAPressOnItIsHeld)
{
    Press(L, FaceX(), FaceY());
    EXPECT_TRUE(ShowsFace(0));
    // The press saves the face it replaces, so that leaving the face or releasing elsewhere can
    // bring it back.
    EXPECT_EQ(f.Model().FaceBeforePress(), FaceFrame::Normal);
    Move(L, CellX(4), CellY(4));
    EXPECT_TRUE(ShowsFace(4));
    EXPECT_TRUE(ShowsCell(4, 4, 15)) << "a press that began on the face still presses cells";
    Move(L, FaceX(), FaceY());
    EXPECT_TRUE(ShowsFace(0));
    EXPECT_TRUE(ShowsCell(4, 4, 0));

    // released on a cell: the earlier face comes back and the cell opens
    Move(L, CellX(2), CellY(1));
    Release(L, CellX(2), CellY(1));
    EXPECT_TRUE(ShowsFace(4));
    EXPECT_EQ(int16_t(f.Model().State(1, 2)), 3);
    EXPECT_TRUE(ShowsCell(1, 2, 14));
}

TEST_F(MouseInputTest, ReleaseOnTheFaceStartsANewGameEvenAfterTheEnd)
{
    // The flag is a witness: a new game would wipe it back to 0, so finding it still set proves
    // that none began.
    RightClick(5, 5);
    Press(L, CellX(3), CellY(3));
    Move(L, FaceX(), FaceY());
    Release(L, FaceX(), FaceY());
    EXPECT_EQ(int16_t(f.Model().State(5, 5)), 1) << "a press that began off the face starts nothing";
    EXPECT_TRUE(ShowsFace(4));
    EXPECT_FALSE(f.Timer1.Enabled());

    ClickFace();
    EXPECT_EQ(int16_t(f.Model().State(5, 5)), 0) << "a new board";
    EXPECT_TRUE(ShowsFace(4));

    // The new game just started has a board of its own, so the known one is dealt again before (1,
    // 8) can be relied on as a mine.
    Deal(kBoard);
    LeftClick(1, 8);
    ASSERT_TRUE(f.Model().GameOver());
    ASSERT_TRUE(ShowsFace(2));

    // after a loss a press elsewhere shows nothing; one on the face shows it pressed
    Press(L, CellX(4), CellY(4));
    EXPECT_TRUE(ShowsFace(2));
    EXPECT_TRUE(ShowsCell(4, 4, 0));
    Release(L, CellX(4), CellY(4));
    EXPECT_EQ(int16_t(f.Model().State(4, 4)), 0) << "nothing opens after the end";

    Press(L, FaceX(), FaceY());
    EXPECT_TRUE(ShowsFace(0));
    // After a loss the saved face is the lost one, frame 2, so dragging away restores that instead
    // of the normal face 4.
    EXPECT_EQ(f.Model().FaceBeforePress(), FaceFrame::Lost);
    Move(L, CellX(4), CellY(4));
    EXPECT_TRUE(ShowsFace(2));
    EXPECT_TRUE(ShowsCell(4, 4, 0)) << "no pressed look after the end";
    Release(L, CellX(4), CellY(4));
    EXPECT_TRUE(ShowsFace(2)) << "released elsewhere: the end-of-game face is back";
    EXPECT_TRUE(f.Model().GameOver());

    ClickFace();
    EXPECT_FALSE(f.Model().GameOver());
    EXPECT_TRUE(ShowsFace(4));
    EXPECT_EQ(f.Model().Seconds(), 0);
    EXPECT_FALSE(f.Timer1.Enabled());
}

TEST_F(MouseInputTest, ReleaseOverAMarkStartsTheClockButOpensNothing)
{
    // The number of right clicks equals the resulting state, one for a flag and two for a question
    // mark, so it serves as the expected state too.
    for (int marks : {1, 2}) {
        // Dealing again puts the clock back to its unstarted state; otherwise the second pass
        // could succeed on what the first left running.
        Deal(kBoard);
        for (int i = 0; i < marks; ++i) RightClick(5, 5);
        LeftClick(5, 5);
        EXPECT_TRUE(f.Timer1.Enabled());
        // The clock starts at 1, not 0, on the first release over the board, even when that
        // release opens nothing.
        EXPECT_EQ(f.Model().Seconds(), 1);
        EXPECT_EQ(int16_t(f.Model().State(5, 5)), marks);
        EXPECT_TRUE(sounds.empty());

        LeftClick(5, 5);   // the clock is running: no extra tick
        EXPECT_EQ(f.Model().Seconds(), 1);
    }
}
}
