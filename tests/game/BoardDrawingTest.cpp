// What the drawing operations leave on the surface, pixel for pixel.
#include "game/frmGame.h"
#include "settings/modSettings.h"
#include "toolkit/SettingsStore.h"
#include "toolkit/Testing.h"

#include <gtest/gtest.h>

namespace {
constexpr int P = tk::TwipsPerPixel;

class BoardDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tk::ResetSettingsCache();
        f.Load();
        f.Cls();
    }
    tk::Colour At(int32_t xTwips, int32_t yTwips) const { return f.Point(xTwips, yTwips); }
    tk::Colour Background(int32_t xTwips, int32_t yTwips) const
    {
        return tk::PixelOf(tk::LoadResPicture(tk::ResBackground), xTwips / P, yTwips / P);
    }
    // Whether the surface at (x, y) twips shows frame `frame` of a strip, frameHeight pixels tall.
    ::testing::AssertionResult ShowsFrame(const tk::Picture& strip, int width, int frameHeight, int frame,
                                          int32_t x, int32_t y) const
    {
        for (int py = 0; py < frameHeight; ++py)
            for (int px = 0; px < width; ++px)
                if (At(x + px * P, y + py * P) != tk::PixelOf(strip, px, frame * frameHeight + py))
                    return ::testing::AssertionFailure() << "differs at pixel " << px << "," << py;
        return ::testing::AssertionSuccess();
    }
    frmGame f;
};

TEST_F(BoardDrawingTest, SunkenCounterFrameCoversExactlyItsPixels)
{
    f.DrawBevel(240, 225, 600, 360, 1, 1);
    const tk::Colour grey = tk::QBColor(8), white = tk::QBColor(15);
    for (int32_t y = 225; y <= 570; y += 15) EXPECT_EQ(At(240, y), grey) << y;
    for (int32_t x = 240; x <= 825; x += 15) EXPECT_EQ(At(x, 225), grey) << x;
    for (int32_t y = 240; y <= 585; y += 15) EXPECT_EQ(At(840, y), white) << y;
    for (int32_t x = 255; x <= 840; x += 15) EXPECT_EQ(At(x, 585), white) << x;
    EXPECT_EQ(At(840, 225), Background(840, 225));
    EXPECT_EQ(At(240, 585), Background(240, 585));
    EXPECT_EQ(At(255, 240), Background(255, 240));   // one ring only
}

TEST_F(BoardDrawingTest, RingsAndStyles)
{
    f.DrawBevel(1500, 1500, 300, 300, 0, 0);
    EXPECT_EQ(At(1500, 1500), Background(1500, 1500));
    f.DrawBevel(1500, 1500, 300, 300, 3, 7);   // an unknown style is raised
    for (int ring = 0; ring < 3; ++ring) {
        const int32_t g = ring * 15;
        EXPECT_EQ(At(1500 + g, 1600), tk::QBColor(15));
        EXPECT_EQ(At(1800 - g, 1600), tk::QBColor(8));
    }
    EXPECT_EQ(At(1545, 1600), Background(1545, 1600));
}

TEST_F(BoardDrawingTest, CounterShowsThreeDigitsAndRefusesAThousand)
{
    struct Case { int16_t value; int frames[3]; };
    for (Case c : {Case{7, {11, 11, 4}}, Case{0, {11, 11, 11}}, Case{999, {2, 2, 2}}, Case{105, {10, 11, 6}}}) {
        f.DrawCounter(1, c.value);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(ShowsFrame(f.DigitSprites(), 13, 23, c.frames[i], f.Layout().Counter[1].Left + i * 195, f.Layout().Counter[1].Top))
                << c.value << " digit " << i;
    }
    f.DrawCounter(1, 1000);   // three digits cannot show it: 105 stays
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ShowsFrame(f.DigitSprites(), 13, 23, (int[]){10, 11, 6}[i], f.Layout().Counter[1].Left + i * 195,
                               f.Layout().Counter[1].Top));
}

TEST_F(BoardDrawingTest, FaceSitsInsideItsGreyBox)
{
    for (int16_t k : {3, 3, 0}) {
        f.DrawFace(FaceFrame(k));
        EXPECT_TRUE(ShowsFrame(f.FaceSprites(), 24, 24, k, f.Layout().Face.Left + 15, f.Layout().Face.Top + 15));
    }
    for (int32_t d : {0, 180, 375}) {
        EXPECT_EQ(At(f.Layout().Face.Left + d, f.Layout().Face.Top), tk::QBColor(8));
        EXPECT_EQ(At(f.Layout().Face.Left + 375, f.Layout().Face.Top + d), tk::QBColor(8));
    }
}

TEST_F(BoardDrawingTest, CellsTouchWithoutGaps)
{
    f.DrawCell(1, 1, OpenedFrame(3));
    f.DrawCell(2, 3, CellFrame::Flag);
    EXPECT_TRUE(ShowsFrame(f.CellSprites(), 16, 16, 12, 180, 825));
    EXPECT_TRUE(ShowsFrame(f.CellSprites(), 16, 16, 1, 180 + 2 * 240, 825 + 240));
}

TEST_F(BoardDrawingTest, NewGameDrawsTheWholeWindow)
{
    f.NewGame();
    for (int16_t r = 1; r <= f.CurrentSettings().SizeY; ++r)
        for (int16_t c = 1; c <= f.CurrentSettings().SizeX; ++c)
            ASSERT_TRUE(ShowsFrame(f.CellSprites(), 16, 16, 0, 180 + (c - 1) * 240, 825 + (r - 1) * 240));
    EXPECT_TRUE(ShowsFrame(f.FaceSprites(), 24, 24, 4, f.Layout().Face.Left + 15, f.Layout().Face.Top + 15));
    EXPECT_TRUE(ShowsFrame(f.DigitSprites(), 13, 23, 10, 255 + 195, 240));   // "010"
    // The outer frame's far lines are the last pixels of the client area: nothing is cut off.
    const int32_t right = f.CurrentSettings().SizeX * 240 + 345, bottom = f.CurrentSettings().SizeY * 240 + 990;
    EXPECT_EQ(At(right, 600), tk::QBColor(8));
    EXPECT_EQ(At(600, bottom), tk::QBColor(8));
    EXPECT_EQ(f.ScaleWidth(), right + 15);
    EXPECT_EQ(f.ScaleHeight(), bottom + 15);
}

TEST_F(BoardDrawingTest, WindowFitsItsContentOnEveryBoardSize)
{
    for (auto [x, y] : {std::pair{8, 8}, {16, 16}, {30, 16}, {30, 20}, {8, 20}}) {
        modSettings::Settings s = f.CurrentSettings();
        s.SizeX = int16_t(x);
        s.SizeY = int16_t(y);
        s.KolMines = 10;
        f.UseSettings(s);
        f.NewGame();
        // The client area ends exactly on the outer frame's right and bottom lines.
        EXPECT_EQ(f.ScaleWidth(), x * 240 + 345 + 15) << x << "x" << y;
        EXPECT_EQ(f.ScaleHeight(), y * 240 + 990 + 15) << x << "x" << y;
        EXPECT_EQ(At(x * 240 + 345, 600), tk::QBColor(8));
        EXPECT_EQ(At(600, y * 240 + 990), tk::QBColor(8));
    }
}
}
