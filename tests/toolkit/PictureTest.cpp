// The pictures compiled into the program load with their sizes and colours intact.
#include "toolkit/Picture.h"
#include "toolkit/Types.h"
#include "toolkit/Testing.h"

#include <gtest/gtest.h>

namespace {
TEST(PictureTest, EveryPictureHasItsSizeAndColours)
{
    struct Case { int id, width, height; };
    for (Case c : {Case{tk::ResCellStrip, 16, 256}, Case{tk::ResDigitStrip, 13, 276}, Case{tk::ResFaceStrip, 24, 120},
                   Case{tk::ResBackground, 795, 596}, Case{tk::ResLogo, 75, 26}, Case{tk::ResIcon, 32, 32}}) {
        // A failed load ends the test here, as the sizes of a null picture would tell nothing
        // more.
        const tk::Picture p = tk::LoadResPicture(c.id);
        ASSERT_FALSE(p.IsNull()) << "picture " << c.id;
        EXPECT_EQ(p.Width(), c.width) << "picture " << c.id;
        EXPECT_EQ(p.Height(), c.height) << "picture " << c.id;
    }
    const tk::Picture cells = tk::LoadResPicture(tk::ResCellStrip);
    EXPECT_EQ(tk::PixelOf(cells, 0, 0), tk::RGB(255, 255, 255)) << "a covered cell's top-left edge is white";
    EXPECT_EQ(tk::PixelOf(cells, 8, 8), tk::RGB(192, 192, 192));
    EXPECT_EQ(tk::PixelOf(cells, 15, 15), tk::RGB(0, 0, 0));
    // Cells lie one below another, 16 rows each, so cell n starts at row n * 16: row 3 * 16 + 2 =
    // 50 is two rows below the top of cell 3, counted from 0.
    EXPECT_EQ(tk::PixelOf(cells, 2, 3 * 16 + 2), tk::RGB(255, 0, 0)) << "the lost mine lies on red";
    const tk::Picture background = tk::LoadResPicture(tk::ResBackground);
    EXPECT_EQ(tk::PixelOf(background, 794, 0), tk::RGB(0, 0, 46));
    // Coordinates count from 0, so (794, 595) is the last pixel of the 795 by 596 picture.
    EXPECT_EQ(tk::PixelOf(background, 794, 595), tk::RGB(19, 19, 255));
    // An id that has no picture gives a null one.
    EXPECT_TRUE(tk::LoadResPicture(12345).IsNull());
}
}
