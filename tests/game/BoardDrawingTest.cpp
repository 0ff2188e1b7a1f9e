// What the drawing operations leave on the surface, pixel for pixel.
#include "TestServices.h"
#include "game/frmGame.h"
#include "settings/modSettings.h"
#include "toolkit/Testing.h"

#include <gtest/gtest.h>

namespace {
// Each test gets a loaded window wiped back to its background, calls drawing operations and reads
// the surface back. Drawn pixels are compared with a sprite strip or palette colour, and untouched
// ones with the background picture at the same coordinates. The services are declared before the
// window because it is constructed from their environment.
class BoardDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.Load();
        f.Cls();
    }
    tk::Colour At(int x, int y) const { return f.Point(x, y); }
    tk::Colour Background(int x, int y) const { return tk::PixelOf(tk::LoadResPicture(tk::ResBackground), x, y); }
    // Whether the surface at (x, y) shows frame `frame` of a strip, frameHeight pixels tall.
    ::testing::AssertionResult ShowsFrame(const tk::Picture& strip, int width, int frameHeight, int frame, int x,
                                          int y) const
    {
        // Frames are stacked downwards in a strip, so frame n starts at row n * frameHeight: digit
        // frame 4, 23 pixels tall, starts at row 92.
        for (int py = 0; py < frameHeight; ++py)
            for (int px = 0; px < width; ++px)
                if (At(x + px, y + py) != tk::PixelOf(strip, px, frame * frameHeight + py))
                    return ::testing::AssertionFailure() << "differs at pixel " << px << "," << py;
        return ::testing::AssertionSuccess();
    }
    test_services::Services services;
    frmGame f{services.env};
};

TEST_F(BoardDrawingTest, SunkenCounterFrameCoversExactlyItsPixels)
{
    // The far lines lie at left + width and top + height, here 16 + 40 = 56 and 15 + 24 = 39, so
    // the frame spans 41 by 25 pixels. The top right and bottom left corners belong to neither
    // colour and keep the background.
    f.DrawBevel(16, 15, 40, 24, 1, 1);
    const tk::Colour grey = tk::QBColor(8), white = tk::QBColor(15);
    for (int y = 15; y <= 38; ++y) EXPECT_EQ(At(16, y), grey) << y;
    for (int x = 16; x <= 55; ++x) EXPECT_EQ(At(x, 15), grey) << x;
    for (int y = 16; y <= 39; ++y) EXPECT_EQ(At(56, y), white) << y;
    for (int x = 17; x <= 56; ++x) EXPECT_EQ(At(x, 39), white) << x;
    EXPECT_EQ(At(56, 15), Background(56, 15));
    EXPECT_EQ(At(16, 39), Background(16, 39));
    EXPECT_EQ(At(17, 16), Background(17, 16));   // one ring only
}

TEST_F(BoardDrawingTest, RingsAndStyles)
{
    f.DrawBevel(100, 100, 20, 20, 0, 0);
    EXPECT_EQ(At(100, 100), Background(100, 100));
    f.DrawBevel(100, 100, 20, 20, 3, 7);   // an unknown style is raised
    // Ring g sits g pixels further in on both sides: white at columns 100, 101, 102 and grey at
    // 120, 119, 118, which leaves column 103 untouched.
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(At(100 + g, 106), tk::QBColor(15));
        EXPECT_EQ(At(120 - g, 106), tk::QBColor(8));
    }
    EXPECT_EQ(At(103, 106), Background(103, 106));
}

TEST_F(BoardDrawingTest, CounterShowsThreeDigitsAndRefusesAThousand)
{
    const int left = f.Layout().Counter[1].Left, top = f.Layout().Counter[1].Top;
    struct Case { int16_t value; int frames[3]; };
    // The digit strip runs downwards from 9, so digit d is frame 11 - d: 105 gives 10, 11, 6.
    // Short numbers are padded with zeros, 7 showing as 007. 105 has to stay last, because the
    // refusal below expects to find it still on the surface.
    for (Case c : {Case{7, {11, 11, 4}}, Case{0, {11, 11, 11}}, Case{999, {2, 2, 2}}, Case{105, {10, 11, 6}}}) {
        f.DrawCounter(1, c.value);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(ShowsFrame(f.DigitSprites(), 13, 23, c.frames[i], left + i * 13, top)) << c.value << " digit " << i;
    }
    f.DrawCounter(1, 1000);   // three digits cannot show it: 105 stays
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ShowsFrame(f.DigitSprites(), 13, 23, (int[]){10, 11, 6}[i], left + i * 13, top));
}

TEST_F(BoardDrawingTest, FaceSitsInsideItsGreyBox)
{
    const int left = f.Layout().Face.Left, top = f.Layout().Face.Top;
    // The face's enum value is also its frame number in the strip. Repeating 3 checks that
    // redrawing the same face leaves it intact.
    for (int16_t k : {3, 3, 0}) {
        f.DrawFace(FaceFrame(k));
        EXPECT_TRUE(ShowsFrame(f.FaceSprites(), 24, 24, k, left + 1, top + 1));
    }
    for (int d : {0, 12, 25}) {
        EXPECT_EQ(At(left + d, top), tk::QBColor(8));
        EXPECT_EQ(At(left + 25, top + d), tk::QBColor(8));
    }
}

TEST_F(BoardDrawingTest, CellsTouchWithoutGaps)
{
    // Arguments are row, then column. An opened cell with n neighbours is frame 15 - n, so 3 is
    // frame 12.
    f.DrawCell(1, 1, OpenedFrame(3));
    f.DrawCell(2, 3, CellFrame::Flag);
    EXPECT_TRUE(ShowsFrame(f.CellSprites(), 16, 16, 12, 12, 55));
    EXPECT_TRUE(ShowsFrame(f.CellSprites(), 16, 16, 1, 12 + 2 * 16, 55 + 16));
}

TEST_F(BoardDrawingTest, NewGameDrawsTheWholeWindow)
{
    f.NewGame();
    for (int16_t r = 1; r <= f.CurrentSettings().SizeY; ++r)
        for (int16_t c = 1; c <= f.CurrentSettings().SizeX; ++c)
            ASSERT_TRUE(ShowsFrame(f.CellSprites(), 16, 16, 0, 12 + (c - 1) * 16, 55 + (r - 1) * 16));
    EXPECT_TRUE(ShowsFrame(f.FaceSprites(), 24, 24, 4, f.Layout().Face.Left + 1, f.Layout().Face.Top + 1));
    EXPECT_TRUE(ShowsFrame(f.DigitSprites(), 13, 23, 10, 17 + 13, 16));   // "010"
    // The outer frame's far lines are the last pixels of the client area: nothing is cut off.
    const int right = f.CurrentSettings().SizeX * 16 + 23, bottom = f.CurrentSettings().SizeY * 16 + 66;
    // Coordinates start at 0, so the last line's position is one less than the client size: 8
    // columns put it at 151 in a width of 152.
    EXPECT_EQ(At(right, 40), tk::QBColor(8));
    EXPECT_EQ(At(40, bottom), tk::QBColor(8));
    EXPECT_EQ(f.ClientWidth(), right + 1);
    EXPECT_EQ(f.ClientHeight(), bottom + 1);
}

TEST_F(BoardDrawingTest, WindowFitsItsContentOnEveryBoardSize)
{
    for (auto [x, y] : {std::pair{8, 8}, {16, 16}, {30, 16}, {30, 20}, {8, 20}}) {
        modSettings::Settings s = f.CurrentSettings();
        s.SizeX = int16_t(x);
        s.SizeY = int16_t(y);
        // Ten mines fit even the smallest board here, 64 cells.
        s.KolMines = 10;
        f.UseSettings(s);
        f.NewGame();
        // The client area ends exactly on the outer frame's right and bottom lines.
        EXPECT_EQ(f.ClientWidth(), x * 16 + 23 + 1) << x << "x" << y;
        EXPECT_EQ(f.ClientHeight(), y * 16 + 66 + 1) << x << "x" << y;
        EXPECT_EQ(At(x * 16 + 23, 40), tk::QBColor(8));
        EXPECT_EQ(At(40, y * 16 + 66), tk::QBColor(8));
    }
}
}
