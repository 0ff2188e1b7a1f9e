// The retained surface's pixel rules: where lines and boxes end, what Cls brings back.
#include "TestServices.h"
#include "toolkit/MainForm.h"
#include "toolkit/Testing.h"

#include <gtest/gtest.h>

namespace {
// Draws on a form's surface and reads single pixels back, comparing them with the colour drawn or
// with the background picture's own pixel at that place. Each test gets a new form from SetUp,
// which sets the picture and the size before Cls, so every drawing starts from a known background.
class SurfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.SetPicture(tk::LoadResPicture(tk::ResBackground));
        form.SetClientSize(400, 300);
        form.Cls();
    }
    tk::Colour At(int x, int y) const { return form.Point(x, y); }
    tk::Colour Background(int x, int y) const { return tk::PixelOf(tk::LoadResPicture(tk::ResBackground), x, y); }
    // Has to stay above the form: members are built in this order and destroyed in reverse, and
    // the form is constructed with its env.
    test_services::Services services;
    tk::MainForm form{services.env};
};

TEST_F(SurfaceTest, ClsShowsTheBackgroundPictureUnscaled)
{
    for (auto [x, y] : {std::pair{0, 0}, {10, 3}, {150, 120}, {300, 200}}) EXPECT_EQ(At(x, y), Background(x, y));
    form.Line(0, 0, 100, 0, tk::QBColor(15));
    form.Cls();
    EXPECT_EQ(At(5, 0), Background(5, 0));
}

TEST_F(SurfaceTest, LineLeavesOutItsEndPoint)
{
    const tk::Colour white = tk::QBColor(15);
    form.Line(10, 5, 20, 5, white);
    // The same rule downwards: from 5 to 15 the last row drawn is 14.
    form.Line(30, 5, 30, 15, white);
    EXPECT_EQ(At(10, 5), white);
    EXPECT_EQ(At(19, 5), white);
    EXPECT_EQ(At(20, 5), Background(20, 5));
    EXPECT_EQ(At(9, 5), Background(9, 5));
    EXPECT_EQ(At(30, 14), white);
    EXPECT_EQ(At(30, 15), Background(30, 15));
}

TEST_F(SurfaceTest, BoxIncludesBothCorners)
{
    const tk::Colour grey = tk::QBColor(8);
    form.LineBox(40, 40, 45, 42, grey);
    for (auto [x, y] : {std::pair{40, 40}, {45, 40}, {40, 42}, {45, 42}, {43, 40}, {45, 41}}) EXPECT_EQ(At(x, y), grey);
    EXPECT_EQ(At(42, 41), Background(42, 41));   // the inside stays
}

TEST_F(SurfaceTest, PaintPictureCopiesOneFrameOfAStrip)
{
    const tk::Picture faces = tk::LoadResPicture(tk::ResFaceStrip);
    // Frames lie one below the other, 24 rows each, so frame 2 starts at row 48 of the strip, and
    // the last argument is the height copied.
    form.PaintPicture(faces, 60, 70, 2 * 24, 24);   // frame 2
    for (int y = 0; y < 24; y += 5)
        for (int x = 0; x < 24; x += 3) EXPECT_EQ(At(60 + x, 70 + y), tk::PixelOf(faces, x, 48 + y)) << x << "," << y;
    // Row 94 is 70 + 24, the first one under the copied frame.
    EXPECT_EQ(At(60, 94), Background(60, 94));   // one frame tall, no more
}

TEST(QBColorTest, ClassicPaletteEntries)
{
    EXPECT_EQ(tk::QBColor(0), tk::RGB(0, 0, 0));
    EXPECT_EQ(tk::QBColor(8), tk::RGB(128, 128, 128));
    EXPECT_EQ(tk::QBColor(12), tk::RGB(255, 0, 0));
    EXPECT_EQ(tk::QBColor(15), tk::RGB(255, 255, 255));
}
}
