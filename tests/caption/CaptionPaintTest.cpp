// What the painted caption looks like: bands, icon, text, what goes onto the window and what the
// platform's own painting is left, for ordinary, narrow and wide windows and for steps that fail.
#include "CaptionFixture.h"

#include <climits>
#include <functional>
#include <sstream>

namespace {
using namespace captiontest;
using tk::Rect;

using Expect = std::function<QRgb(int, int)>;

std::string Mismatches(const Painted& p, const QRect& area, const Expect& expect)
{
    std::ostringstream out;
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb want = expect(x, y) | 0xFF000000u, got = p.At(x, y);
            if (got != want && n++ < 4) out << "(" << x << "," << y << ") " << std::hex << got << " not " << want << std::dec << "; ";
        }
    if (n) out << n << " pixels differ";
    return out.str();
}

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
std::string Show(const Rect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) + "," + std::to_string(r.bottom);
}

std::vector<tk::Colour> Table(tk::Colour end, int n)
{
    std::vector<tk::Colour> t(size_t(n) + 1, 0);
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
    text = "";
    const Painted p = Paint();
    // The copy goes onto the window at x 4-244, rows 4-22; the platform keeps out of x 4-242.
    EXPECT_EQ(p.result.copied, (Rect{4, 4, 244, 22})) << Show(p.result.copied);
    EXPECT_EQ(p.result.excluded, (Rect{4, 4, 242, 22})) << Show(p.result.excluded);
    EXPECT_EQ(Mismatches(p, ToQRect(p.result.copied), WorkedCaption), "");
}

TEST_F(CaptionTest, WideWindowsKeepBandsOfEightAndStretchTheLastOne)
{
    text = "";
    for (int width : {128, 400, 795, 2000}) {
        const int W = width - 56, N = W / 8, E = W;   // F 4, three buttons of 18
        const std::vector<tk::Colour> table = Table(0x00800000, N);
        const Painted p = Paint(width);
        EXPECT_EQ(p.result.copied, (Rect{4, 4, E, 22})) << width << ": " << Show(p.result.copied);
        EXPECT_EQ(p.result.excluded, (Rect{4, 4, E + 2 - 4, 22})) << width << ": " << Show(p.result.excluded);
        EXPECT_EQ(Mismatches(p, QRect(22, 4, E - 22, 18),
                             [&](int x, int) { return Rgb(table[size_t(std::min((x - 4) / 8, N - 1))]); }),
                  "")
            << width;
    }
}

TEST_F(CaptionTest, EmptyOrBlankCaptionDrawsNoText)
{
    for (const char* blank : {"", "     "}) {
        text = blank;
        EXPECT_EQ(Mismatches(Paint(), QRect(4, 4, 240, 18), WorkedCaption), "") << '"' << blank << '"';
    }
}

TEST_F(CaptionTest, TextSitsInItsBoxAndStartsAtTheFrameWithoutAnIcon)
{
    text = "Зольдан из \"Фортиля\"";
    const QImage besideIcon = Paint().surface;
    const QRect white = WhiteBounds(besideIcon);
    ASSERT_FALSE(white.isEmpty());
    EXPECT_TRUE(QRect(26, 4, 216, 18).contains(white)) << white.left() << "-" << white.right();
    EXPECT_LE(white.left(), 28);

    withIcon = false;
    const Painted p = Paint();
    // No icon: the text moves left by the icon's room, and the bands show where the icon was.
    for (int y = 4; y < 22; ++y)
        for (int x = 4; x < 220; ++x)
            ASSERT_EQ(IsWhite(p.surface, x, y), IsWhite(besideIcon, x + 20, y)) << x << "," << y;
    EXPECT_EQ(Mismatches(p, QRect(4, 4, 240, 18),
                         [&](int x, int y) {
                             return IsWhite(p.surface, x, y) ? kWhite : qRgb(0, 0, kBlueRamp[std::min((x - 4) / 8, 29)]);
                         }),
              "");
}

TEST_F(CaptionTest, LeadingSpacesAreNotDrawn)
{
    text = "Зольдан";
    const QImage plain = Paint().surface;
    text = "    Зольдан";
    EXPECT_EQ(Paint().surface, plain);
}

TEST_F(CaptionTest, TooLongCaptionEndsInAnEllipsisInsideTheBox)
{
    text.clear();
    for (int i = 0; i < 60; ++i) text += "Ш";
    QImage drawn = Paint().surface;
    const QRect white = WhiteBounds(drawn);
    EXPECT_TRUE(QRect(26, 4, 216, 18).contains(white));
    EXPECT_GT(white.right(), 220);
    EXPECT_EQ(DotsAtTheEnd(drawn), 3);

    // The caption's own trailing spaces are kept, so they too can push it into an ellipsis.
    text = "Зольдан";
    EXPECT_EQ(DotsAtTheEnd(Paint().surface), 0);
    text = "Зольдан" + std::string(150, ' ');
    drawn = Paint().surface;
    EXPECT_EQ(DotsAtTheEnd(drawn), 3);
    EXPECT_GT(WhiteBounds(drawn).right(), 220);
}

TEST_F(CaptionTest, TextBeyondTheBufferIsCutWithoutHalfALetter)
{
    // 254 bytes are read: "x" and 126 two-byte letters, the 127th cut in half and dropped.
    std::string letters = "x";
    for (int i = 0; i < 200; ++i) letters += "Ш";
    text = letters;
    const QImage cut = Paint(4000).surface;
    text = letters.substr(0, 1 + 2 * 126);
    EXPECT_EQ(Paint(4000).surface, cut);
    text = letters.substr(0, 1 + 2 * 125);
    EXPECT_NE(Paint(4000).surface, cut);
}

TEST_F(CaptionTest, TextIsWhiteOnTheInactiveRampToo)
{
    const std::vector<tk::Colour> grey = Table(0x00808080, 30);
    text = "Зольдан";
    const Painted p = Paint(300, false);
    EXPECT_FALSE(WhiteBounds(p.surface).isEmpty());
    EXPECT_EQ(Mismatches(p, QRect(26, 4, 216, 18),
                         [&](int x, int y) {
                             return IsWhite(p.surface, x, y) ? kWhite : Rgb(grey[size_t(std::min((x - 4) / 8, 29))]);
                         }),
              "");
}

TEST_F(CaptionTest, IconIsItsColourImageStretchedWithoutTheMask)
{
    text = "";
    const Painted p = Paint();
    EXPECT_EQ(Mismatches(p, QRect(5, 5, 16, 16), [](int x, int y) { return BlockColour(x - 5, y - 5); }), "");
    EXPECT_EQ(p.At(5, 5), qRgb(0, 0, 0));   // transparent, yet black rather than the ramp
    EXPECT_EQ(p.At(4, 5), qRgb(0, 0, 4));
    EXPECT_EQ(p.At(21, 5), qRgb(0, 0, 13));
}

// The same text drawn by a canvas by itself in a given font, in the caption's text box 26-242.
QImage Reference(const std::string& text, const tk::Font& font)
{
    QImage image(300, 50, QImage::Format_RGB32);
    image.fill(Qt::black);
    tk::QtText letters;
    tk::Canvas canvas(tk::PixelsOf(image), letters);
    canvas.Text(Rect{26, 4, 242, 22}, font, 0x00FFFFFF, text);
    return image;
}

QImage WhiteOf(const QImage& image)
{
    QImage mask(image.size(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) mask.setPixel(x, y, IsWhite(image, x, y) ? kWhite : 0xFF000000u);
    return mask;
}

TEST_F(CaptionTest, TextIsDrawnInTheLooksFont)
{
    text = "Зольдан 16 x 30";
    std::vector<QImage> seen;
    for (const tk::Font& font : {look.captionFont, tk::Font{"Serif", 16, 400}, tk::Font{}}) {
        look.captionFont = font;
        const QImage drawn = WhiteOf(Paint().surface);
        EXPECT_EQ(drawn, WhiteOf(Reference(text, font))) << font.face << " " << font.pixelHeight;
        seen.push_back(drawn);
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);
    EXPECT_NE(seen[0], seen[2]);
}

// Narrow windows: W = Ww - 56 from 7 to 64 with the classic look, so N runs from 0 to 8.
struct NarrowCase {
    int width;
    std::vector<std::pair<int, int>> bands;   // x from, x to (exclusive)
    int copiedTo;     // the copy covers x 4 up to here
    int excludedTo;   // the platform's own painting is kept out of x 4 up to here
};

class NarrowCaptionTest : public CaptionTest, public ::testing::WithParamInterface<NarrowCase> {};

TEST_P(NarrowCaptionTest, BandsCopyAndExclusion)
{
    const NarrowCase& c = GetParam();
    text = "";
    const std::vector<tk::Colour> table = Table(0x00800000, int(c.bands.size()));
    const Painted p = Paint(c.width);
    for (size_t k = 0; k < c.bands.size(); ++k)
        for (int x = c.bands[k].first; x < std::min(c.bands[k].second, c.copiedTo); ++x)
            for (int y : {4, 21}) EXPECT_EQ(p.At(x, y), Rgb(table[k])) << "band " << k << " x " << x;
    if (c.copiedTo == 4) EXPECT_TRUE(p.result.copied.Empty()) << Show(p.result.copied);
    else EXPECT_EQ(p.result.copied, (Rect{4, 4, c.copiedTo, 22})) << Show(p.result.copied);
    if (c.excludedTo == 4) EXPECT_TRUE(p.result.excluded.Empty()) << Show(p.result.excluded);
    else EXPECT_EQ(p.result.excluded, (Rect{4, 4, c.excludedTo, 22})) << Show(p.result.excluded);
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
        std::function<void(tk::SystemLook&)> change;
    };
    // Each of these leaves nothing to copy and nothing kept from the platform's painting.
    for (const Case& c : {Case{"last band edge beyond 16 bits", 40000, [](tk::SystemLook&) {}},
                          Case{"button width", 300, [](tk::SystemLook& l) { l.buttonWidth = INT_MAX; }},
                          Case{"caption height", 300, [](tk::SystemLook& l) { l.captionHeight = INT_MAX; }}}) {
        look = tk::classic::CaptionLook();
        c.change(look);
        const Painted p = Paint(c.width);
        EXPECT_TRUE(p.result.copied.Empty()) << c.name << ": " << Show(p.result.copied);
        EXPECT_TRUE(p.result.excluded.Empty()) << c.name << ": " << Show(p.result.excluded);
    }

    // Only the icon's step fails here: the bands and the text are painted all the same.
    look = tk::classic::CaptionLook();
    look.buttonHeight = INT_MIN;
    text = "Зольдан";
    const Painted p = Paint();
    EXPECT_EQ(Mismatches(p, QRect(4, 4, 20, 18), [](int x, int) { return qRgb(0, 0, kBlueRamp[(x - 4) / 8]); }), "");
    EXPECT_FALSE(WhiteBounds(p.surface).isEmpty());
    EXPECT_GE(WhiteBounds(p.surface).left(), 26);
    EXPECT_EQ(p.result.copied, (Rect{4, 4, 244, 22}));
}

TEST_F(CaptionTest, TheLookGivesColoursAndPlace)
{
    text = "";
    look.activeCaption = 0x000000FF;
    look.frame = 6;
    const Painted p = Paint();
    // Red 8.5 rounds to 8; the caption now starts at (6, 6), rows 6-24.
    EXPECT_EQ(p.At(6, 6), qRgb(8, 0, 0));
    EXPECT_EQ(p.At(14, 6), qRgb(17, 0, 0));
    EXPECT_EQ(p.At(7, 7), BlockColour(0, 0));   // the icon moved with it
    EXPECT_EQ(p.At(6, 23), qRgb(8, 0, 0));
    EXPECT_EQ(p.result.copied.left, 6);
    EXPECT_EQ(p.result.copied.top, 6);
    EXPECT_EQ(p.result.copied.bottom, 24);
}

}
