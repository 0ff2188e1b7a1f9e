// What the painted caption looks like on the window: bands, icon, text, what is copied and what
// the window's own painting is left, for ordinary and narrow windows and for steps that fail.
#include "CaptionFixture.h"
#include "toolkit/Testing.h"

#include <climits>
#include <functional>
#include <sstream>

namespace {
using namespace captiontest;

using Expect = std::function<QRgb(int, int)>;

std::string Mismatches(const TestWindow& w, const QRect& area, const Expect& expect)
{
    std::ostringstream out;
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb want = expect(x, y) | 0xFF000000u, got = w.At(x, y);
            if (got != want && n++ < 4) out << "(" << x << "," << y << ") " << std::hex << got << " not " << want << std::dec << "; ";
        }
    if (n) out << n << " pixels differ";
    return out.str();
}

std::vector<COLORREF> Table(COLORREF end, int n)
{
    std::vector<COLORREF> t(size_t(n) + 1, 0);
    modGradient::FillGradient(t, 0, end);
    return t;
}

bool InIcon(int x, int y) { return x >= 5 && x < 21 && y >= 5 && y < 21; }

// The worked 300-pixel window: bands of 8 from x 4, the last one 236-244, rows 4-22, the icon
// at (5, 5).
QRgb WorkedCaption(int x, int y)
{
    if (InIcon(x, y)) return BlockColour(x - 5, y - 5);
    return qRgb(0, 0, kBlueRamp[std::min((x - 4) / 8, 29)]);
}

bool IsWhite(const QImage& image, int x, int y) { return (image.pixel(x, y) | 0xFF000000u) == kWhite; }

QRect WhiteBounds(const QImage& image)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsWhite(image, x, y)) r |= QRect(x, y, 1, 1);
    return r;
}

// The ellipsis at the right end of drawn text: dots no more than 3 pixels tall, counted from
// the rightmost white column leftwards until a letter's taller column shows up.
int DotsAtTheEnd(const QImage& image)
{
    const QRect white = WhiteBounds(image);
    int dots = 0;
    bool inDot = false;
    for (int x = white.right(); x >= white.left(); --x) {
        int top = INT_MAX, bottom = INT_MIN;
        for (int y = white.top(); y <= white.bottom(); ++y)
            if (IsWhite(image, x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
        const bool any = top <= bottom;
        if (any && bottom - top > 2) break;
        if (any && !inDot) ++dots;
        inDot = any;
    }
    return dots;
}

TEST_F(CaptionTest, WorkedExampleIsPaintedPixelForPixel)
{
    win.text = "";
    const QRect all(0, 0, 300, 80);
    // On top of the window's own painting the whole copy shows: x 4-244, rows 4-22.
    PaintOnTop();
    EXPECT_EQ(Mismatches(win, all,
                         [](int x, int y) {
                             return x >= 4 && x < 244 && y >= 4 && y < 22 ? WorkedCaption(x, y) : kPlatform;
                         }),
              "");
    // Under a paint the window's own painting takes everything outside x 4-242, rows 4-22.
    win.Clear();
    Send(WM_NCPAINT, 1);
    EXPECT_EQ(Mismatches(win, all,
                         [](int x, int y) {
                             return x >= 4 && x < 242 && y >= 4 && y < 22 ? WorkedCaption(x, y) : kPlatform;
                         }),
              "");
}

TEST_F(CaptionTest, EmptyOrBlankCaptionDrawsNoText)
{
    for (const char* text : {"", "     "}) {
        win.text = text;
        PaintOnTop();
        EXPECT_EQ(Mismatches(win, QRect(4, 4, 240, 18), WorkedCaption), "") << '"' << text << '"';
    }
}

TEST_F(CaptionTest, TextSitsInItsBoxAndStartsAtTheFrameWithoutAnIcon)
{
    win.text = "Зольдан из \"Фортиля\"";
    PaintOnTop();
    const QImage withIcon = win.image;
    const QRect white = WhiteBounds(withIcon);
    ASSERT_FALSE(white.isEmpty());
    EXPECT_TRUE(QRect(26, 4, 216, 18).contains(white)) << white.left() << "-" << white.right();
    EXPECT_LE(white.left(), 28);

    modGradient::WindowIcon = 0;
    PaintOnTop();
    // No icon: the text moves left by the icon's room, and the bands show where the icon was.
    for (int y = 4; y < 22; ++y)
        for (int x = 4; x < 220; ++x)
            ASSERT_EQ(IsWhite(win.image, x, y), IsWhite(withIcon, x + 20, y)) << x << "," << y;
    EXPECT_EQ(Mismatches(win, QRect(4, 4, 240, 18),
                         [&](int x, int y) {
                             return IsWhite(win.image, x, y) ? kWhite : qRgb(0, 0, kBlueRamp[std::min((x - 4) / 8, 29)]);
                         }),
              "");
}

TEST_F(CaptionTest, LeadingSpacesAreNotDrawn)
{
    win.text = "Зольдан";
    PaintOnTop();
    const QImage plain = win.image;
    win.text = "    Зольдан";
    PaintOnTop();
    EXPECT_EQ(win.image, plain);
}

TEST_F(CaptionTest, TooLongCaptionEndsInAnEllipsisInsideTheBox)
{
    win.text.clear();
    for (int i = 0; i < 60; ++i) win.text += "Ш";
    PaintOnTop();
    const QRect white = WhiteBounds(win.image);
    EXPECT_TRUE(QRect(26, 4, 216, 18).contains(white));
    EXPECT_GT(white.right(), 220);
    EXPECT_EQ(DotsAtTheEnd(win.image), 3);

    // The caption's own trailing spaces are kept, so they too can push it into an ellipsis.
    win.text = "Зольдан";
    PaintOnTop();
    EXPECT_EQ(DotsAtTheEnd(win.image), 0);
    win.text = "Зольдан" + std::string(150, ' ');
    PaintOnTop();
    EXPECT_EQ(DotsAtTheEnd(win.image), 3);
    EXPECT_GT(WhiteBounds(win.image).right(), 220);
}

TEST_F(CaptionTest, TextIsWhiteOnTheInactiveRampToo)
{
    const std::vector<COLORREF> grey = Table(0x00808080, 30);
    win.text = "Зольдан";
    win.active = false;
    win.Clear();
    Send(WM_NCACTIVATE, 0);
    EXPECT_FALSE(WhiteBounds(win.image).isEmpty());
    EXPECT_EQ(Mismatches(win, QRect(26, 4, 216, 18),
                         [&](int x, int y) {
                             return IsWhite(win.image, x, y) ? kWhite : Rgb(grey[size_t(std::min((x - 4) / 8, 29))]);
                         }),
              "");
}

TEST_F(CaptionTest, IconIsItsColourImageStretchedWithoutTheMask)
{
    win.text = "";
    PaintOnTop();
    EXPECT_EQ(Mismatches(win, QRect(5, 5, 16, 16), [](int x, int y) { return BlockColour(x - 5, y - 5); }), "");
    EXPECT_EQ(win.At(5, 5), qRgb(0, 0, 0));   // masked out, yet black rather than the ramp
    EXPECT_EQ(win.At(4, 5), qRgb(0, 0, 4));
    EXPECT_EQ(win.At(21, 5), qRgb(0, 0, 13));
}

// The text drawn by the caption against the same text drawn by itself in a given font, in the
// caption's text box 26-242.
QImage Reference(const std::string& text, HFONT font)
{
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, 300, 50);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const HGDIOBJ oldFont = font ? SelectObject(dc, font) : 0;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0x00FFFFFF);
    RECT box{26, 4, 242, 22};
    DrawTextA(dc, text.c_str(), int(text.size()), &box, 0x8024);
    const QImage image = *tk::win32::SurfaceOf(*tk::win32::ContextOf(dc));
    if (font) SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return image;
}

QImage WhiteOf(const QImage& image)
{
    QImage mask(300, 50, QImage::Format_RGB32);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 300; ++x) mask.setPixel(x, y, IsWhite(image, x, y) ? kWhite : 0xFF000000u);
    return mask;
}

TEST_F(CaptionTest, TextUsesTheCaptionFontOrElseTheWindowsOwnWhichIsOnlyBorrowed)
{
    win.text = "Зольдан 16 x 30";
    LOGFONTA serif{};
    serif.lfHeight = -16;
    serif.lfWeight = 400;
    std::strcpy(serif.lfFaceName, "Serif");
    const HFONT windowFont = CreateFontIndirectA(&serif);
    const HFONT captionFont = CreateFontIndirectA(&modGradient::CaptionFont);

    struct Case {
        const char* name;
        bool captionFontKnown;
        HFONT answer;      // the window's WM_GETFONT
        HFONT reference;   // the font the text must be in; 0 for a context's default one
    };
    std::vector<QImage> seen;
    for (const Case& c : {Case{"caption font", true, windowFont, captionFont},
                          Case{"window font", false, windowFont, windowFont},
                          Case{"default font", false, 0, 0}}) {
        if (!c.captionFontKnown) modGradient::CaptionFont.lfHeight = 0;
        win.font = c.answer;
        PaintOnTop();
        const QImage drawn = WhiteOf(win.image.copy(0, 0, 300, 50));
        EXPECT_EQ(drawn, WhiteOf(Reference(win.text, c.reference))) << c.name;
        EXPECT_EQ(GetObjectType(windowFont), OBJ_FONT) << c.name;
        seen.push_back(drawn);
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);
    EXPECT_NE(seen[0], seen[2]);
    DeleteObject(windowFont);
    DeleteObject(captionFont);
}

// Narrow windows: W = Ww - 56 from 7 to 64 with the classic metrics, so N runs from 0 to 8.
struct NarrowCase {
    int width;
    std::vector<std::pair<int, int>> bands;   // x from, x to (exclusive)
    int copiedTo;     // the copy covers x 4 up to here
    int excludedTo;   // the window's own painting is kept out of x 4 up to here
};

class NarrowCaptionTest : public CaptionTest, public ::testing::WithParamInterface<NarrowCase> {};

TEST_P(NarrowCaptionTest, BandsCopyAndExclusion)
{
    const NarrowCase& c = GetParam();
    win.text = "";
    win.SetWidth(c.width);
    const std::vector<COLORREF> table = Table(0x00800000, int(c.bands.size()));
    PaintOnTop();
    for (size_t k = 0; k < c.bands.size(); ++k)
        for (int x = c.bands[k].first; x < std::min(c.bands[k].second, c.copiedTo); ++x)
            for (int y : {4, 21}) EXPECT_EQ(win.At(x, y), Rgb(table[k])) << "band " << k << " x " << x;
    EXPECT_EQ(Mismatches(win, QRect(c.copiedTo, 4, c.width - c.copiedTo, 18), [](int, int) { return kPlatform; }), "");
    EXPECT_EQ(Mismatches(win, QRect(0, 4, 4, 18), [](int, int) { return kPlatform; }), "");

    win.Clear();
    Send(WM_NCPAINT, 1);
    const QRegion window(100, 50, c.width, 80);
    ASSERT_TRUE(win.calls.back().region);
    EXPECT_EQ(*win.calls.back().region, window - QRegion(104, 54, c.excludedTo - 4, 18));
    EXPECT_EQ(Mismatches(win, QRect(c.excludedTo, 4, c.width - c.excludedTo, 18), [](int, int) { return kPlatform; }), "");
}

INSTANTIATE_TEST_SUITE_P(Widths, NarrowCaptionTest,
                         ::testing::Values(NarrowCase{63, {}, 4, 4},
                                           NarrowCase{64, {{4, 12}}, 12, 10},
                                           NarrowCase{71, {{4, 19}}, 26, 24},
                                           NarrowCase{72, {{4, 12}, {12, 16}}, 16, 14},
                                           NarrowCase{79, {{4, 15}, {15, 23}}, 26, 24},
                                           NarrowCase{119, {{4, 13}, {13, 22}, {22, 31}, {31, 40}, {40, 49}, {49, 58}, {58, 63}}, 64, 62},
                                           NarrowCase{120, {{4, 12}, {12, 20}, {20, 28}, {28, 36}, {36, 44}, {44, 52}, {52, 60}, {60, 64}}, 64, 62}),
                         [](const auto& info) { return "Width" + std::to_string(info.param.width); });

TEST_F(CaptionTest, AStepThatOverflowsIsSkippedAndTheRestGoesOn)
{
    struct Case {
        const char* name;
        int width;
        int metric, value;
    };
    // Each of these leaves nothing to copy: the window paints all of itself, and nothing leaks.
    for (const Case& c : {Case{"last band edge beyond 16 bits", 40000, SM_CXSIZE, 18},
                          Case{"button width", 300, SM_CXSIZE, INT_MAX},
                          Case{"caption height", 300, SM_CYCAPTION, INT_MAX}}) {
        tk::SetSystemMetric(c.metric, c.value);
        win.SetWidth(c.width);
        Send(WM_NCPAINT, 1);
        ASSERT_TRUE(win.calls.back().region) << c.name;
        EXPECT_EQ(*win.calls.back().region, QRegion(100, 50, c.width, 80)) << c.name;
        EXPECT_EQ(Mismatches(win, QRect(0, 0, 300, 30), [](int, int) { return kPlatform; }), "") << c.name;
        tk::ResetSystemMetricsAndColours();
    }

    // Only the icon's step fails here: the bands and the text are painted all the same.
    tk::SetSystemMetric(SM_CYSIZE, INT_MIN);
    win.SetWidth(300);
    win.text = "Зольдан";
    PaintOnTop();
    EXPECT_EQ(Mismatches(win, QRect(4, 4, 20, 18), [](int x, int) { return qRgb(0, 0, kBlueRamp[(x - 4) / 8]); }), "");
    EXPECT_FALSE(WhiteBounds(win.image).isEmpty());
    EXPECT_GE(WhiteBounds(win.image).left(), 26);
}

TEST_F(CaptionTest, MetricsAndColoursAreReadAtEveryPaint)
{
    win.text = "";
    tk::SetSysColor(COLOR_ACTIVECAPTION, 0x000000FF);
    tk::SetSystemMetric(SM_CXFRAME, 6);
    PaintOnTop();
    // Red 8.5 rounds to 8; the caption now starts at (6, 6).
    EXPECT_EQ(win.At(6, 6), qRgb(8, 0, 0));
    EXPECT_EQ(win.At(14, 6), qRgb(17, 0, 0));
    EXPECT_EQ(win.At(5, 6), kPlatform);
    EXPECT_EQ(win.At(6, 5), kPlatform);
    EXPECT_EQ(win.At(7, 7), BlockColour(0, 0));   // the icon moved with it
    EXPECT_EQ(win.At(6, 23), qRgb(8, 0, 0));
    EXPECT_EQ(win.At(6, 24), kPlatform);
}

}
