// Drawing over a block of pixels: what each call covers, where it is clipped, and text placed
// in its box the way the caption needs it, with Qt's letters.
#include "toolkit/Canvas.h"
#include "toolkit/qt/ImagePixels.h"
#include "toolkit/qt/QtText.h"

#include <QImage>
#include <gtest/gtest.h>
#include <string>

namespace {
using tk::Rect;
constexpr QRgb kBlank = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

class CanvasTest : public ::testing::Test {
protected:
    CanvasTest() : image(60, 40, QImage::Format_RGB32), canvas(tk::PixelsOf(image), letters) { image.fill(kBlank); }
    QRgb At(int x, int y) const { return image.pixel(x, y); }
    // The smallest rectangle holding every pixel that is no longer blank.
    QRect Drawn() const
    {
        QRect r;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (At(x, y) != kBlank) r |= QRect(x, y, 1, 1);
        return r;
    }
    QImage image;
    tk::QtText letters;
    tk::Canvas canvas;
};

TEST_F(CanvasTest, FillCoversItsColumnsAndRowsWithinThePixels)
{
    struct Case {
        Rect r;
        QRect covered;
    };
    for (const Case& c : {Case{{2, 3, 5, 7}, QRect(2, 3, 3, 4)}, Case{{-5, -5, 2, 1}, QRect(0, 0, 2, 1)},
                          Case{{55, 35, 90, 90}, QRect(55, 35, 5, 5)}, Case{{5, 5, 2, 9}, QRect()},
                          Case{{5, 5, 5, 9}, QRect()}}) {
        image.fill(kBlank);
        canvas.FillRect(c.r, 0x00800000);
        EXPECT_EQ(Drawn(), c.covered) << c.r.left << "," << c.r.top << " - " << c.r.right << "," << c.r.bottom;
        if (!c.covered.isEmpty()) {
            EXPECT_EQ(At(c.covered.left(), c.covered.top()), qRgb(0, 0, 128));
        }
    }
}

TEST_F(CanvasTest, LineLeavesOutItsEndPoint)
{
    canvas.Line(10, 5, 20, 5, 0x00FFFFFF);
    EXPECT_EQ(Drawn(), QRect(10, 5, 10, 1));
    canvas.Line(30, 30, 30, 30, 0x00FFFFFF);   // no length: nothing
    EXPECT_EQ(Drawn(), QRect(10, 5, 10, 1));
}

TEST_F(CanvasTest, PictureRowsAreCopiedUnscaledAndClipped)
{
    QImage strip(4, 6, QImage::Format_RGB32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4; ++x) strip.setPixel(x, y, qRgb(10 * y + 1, x, 0));
    canvas.PictureRows(tk::PixelsOf(std::as_const(strip)), 58, 3, 2, 3);
    EXPECT_EQ(Drawn(), QRect(58, 3, 2, 3));
    EXPECT_EQ(At(58, 3), qRgb(21, 0, 0));
    EXPECT_EQ(At(59, 5), qRgb(41, 1, 0));
}

TEST_F(CanvasTest, IconIsStretchedByNearestPixelsWithoutItsMask)
{
    QImage icon(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) icon.setPixel(x, y, qRgb(x * 8, y * 8, 0));
    const tk::ConstPixelView view = tk::PixelsOf(std::as_const(icon));
    canvas.IconImage(view, 5, 5, 16, 16);
    EXPECT_EQ(Drawn(), QRect(5, 5, 16, 16));
    for (auto [x, y] : {std::pair{1, 0}, {15, 15}, {7, 3}})
        EXPECT_EQ(image.pixel(5 + x, 5 + y), qRgb(2 * x * 8, 2 * y * 8, 0)) << x << "," << y;   // the even source pixels

    image.fill(kBlank);
    canvas.IconImage(view, 40, 20, 0, 0);   // its own size, cut at the pixels' edge
    EXPECT_EQ(Drawn(), QRect(40, 20, 20, 20));
    EXPECT_EQ(At(41, 21), qRgb(8, 8, 0));
    image.fill(kBlank);
    canvas.IconImage(view, 5, 5, -1, 16);
    EXPECT_TRUE(Drawn().isNull());
}

TEST_F(CanvasTest, AnIconsOwnAlphaLetsWhatLiesBeneathShow)
{
    QImage icon(2, 1, QImage::Format_ARGB32);
    icon.setPixel(0, 0, qRgba(200, 100, 50, 0));
    icon.setPixel(1, 0, qRgba(200, 100, 50, 255));
    image.fill(qRgb(0, 0, 11));
    canvas.IconImage(tk::PixelsOf(std::as_const(icon)), 0, 0, 2, 1);
    EXPECT_EQ(At(0, 0), qRgb(0, 0, 11));
    EXPECT_EQ(At(1, 0), qRgb(200, 100, 50));
}

TEST_F(CanvasTest, TextIsCentredInItsBoxAndClippedToIt)
{
    const tk::Font bold{"", 11, 700};
    canvas.Text(Rect{4, 2, 56, 38}, bold, 0x00FFFFFF, "Зольдан");
    const QRect text = Drawn();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_GE(text.left(), 4);
    EXPECT_LE(text.left(), 6);
    // Half the room above the line and half below, within a pixel or two of the font's leading.
    EXPECT_LE(std::abs((text.top() - 2) - (38 - 1 - text.bottom())), 3) << text.top() << "-" << text.bottom();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ASSERT_TRUE(At(x, y) == kBlank || At(x, y) == kWhite) << x << "," << y;

    // A box lower than the letters cuts them; one above the pixels draws nothing.
    image.fill(kBlank);
    canvas.Text(Rect{4, 18, 56, 21}, bold, 0x00FFFFFF, "Зольдан");
    EXPECT_TRUE(QRect(4, 18, 52, 3).contains(Drawn()));
    image.fill(kBlank);
    canvas.Text(Rect{4, -30, 56, -10}, bold, 0x00FFFFFF, "Зольдан");
    EXPECT_TRUE(Drawn().isNull());
}

TEST_F(CanvasTest, TextTooWideEndsInAnEllipsisAndMeasuresWider)
{
    const tk::Font bold{"", 11, 700};
    const std::string longText = "Зольдан из Фортиля";
    EXPECT_GT(canvas.TextWidth(bold, longText), canvas.TextWidth(bold, "Зольдан"));
    EXPECT_GT(canvas.TextWidth(bold, longText), 40);
    canvas.Text(Rect{0, 0, 40, 20}, bold, 0x00FFFFFF, longText);
    const QRect cut = Drawn();
    ASSERT_FALSE(cut.isEmpty());
    EXPECT_LT(cut.right(), 40);
    // The last columns are the three dots: low and short, not a letter.
    int top = 40, bottom = -1;
    for (int y = 0; y < 20; ++y)
        if (At(cut.right(), y) == kWhite) top = std::min(top, y), bottom = std::max(bottom, y);
    EXPECT_LE(bottom - top, 2);
    EXPECT_GT(top, cut.top() + 3);
}

}
