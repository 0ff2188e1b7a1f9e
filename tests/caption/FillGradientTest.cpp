// The colour ramp's arithmetic: 256/255 scaling of green and blue, accumulation, clamping and
// rounding halves to even.
#include "CaptionFixture.h"

namespace {
using modGradient::FillGradient;

struct Rgb3 {
    int r, g, b;
    bool operator==(const Rgb3&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb3& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }
Rgb3 Split(tk::Colour c) { return {int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)}; }

std::vector<Rgb3> Ramp(tk::Colour from, tk::Colour to, size_t upper)
{
    std::vector<tk::Colour> table(upper + 1, 0);
    EXPECT_TRUE(FillGradient(table, from, to));
    std::vector<Rgb3> out;
    for (tk::Colour c : table) out.push_back(Split(c));
    return out;
}

TEST(FillGradient, BlackToCaptionBlueStartsOneStepInAndEndsOneStepPast)
{
    const std::vector<Rgb3> ramp = Ramp(0, 0x00800000, 30);
    ASSERT_EQ(ramp.size(), 31u);
    for (size_t i = 0; i < ramp.size(); ++i) EXPECT_EQ(ramp[i], (Rgb3{0, 0, captiontest::kBlueRamp[i]})) << i;
}

TEST(FillGradient, ClampsAndRoundsHalvesToEven)
{
    // Green and blue head for 256.0 and are clamped at 255; red heads for 255 itself.
    EXPECT_EQ(Ramp(0, 0x00FFFFFF, 4),
              (std::vector<Rgb3>{{64, 64, 64}, {128, 128, 128}, {191, 192, 192}, {255, 255, 255}, {255, 255, 255}}));
    // 0.5, 1.0 and 1.5.
    EXPECT_EQ(Ramp(0, 0x00000001, 2), (std::vector<Rgb3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    // Downwards from green and blue at 256.0 the last entry falls below 0 and is clamped.
    EXPECT_EQ(Ramp(0x00FFFF00, 0, 4),
              (std::vector<Rgb3>{{0, 192, 192}, {0, 128, 128}, {0, 64, 64}, {0, 0, 0}, {0, 0, 0}}));
}

TEST(FillGradient, GivesUpWithoutWritingWhenThereIsNoStepToTake)
{
    std::vector<tk::Colour> one{0x00ABCDEF};
    EXPECT_FALSE(FillGradient(one, 0, 0x00800000));
    EXPECT_EQ(one[0], 0x00ABCDEFu);
    std::vector<tk::Colour> none;
    EXPECT_FALSE(FillGradient(none, 0, 0x00800000));
}

TEST(FillGradient, StopsWhereItsSixteenBitIndexWouldOverflow)
{
    std::vector<tk::Colour> table(32770, 0x00ABCDEF);
    EXPECT_FALSE(FillGradient(table, 0, 0x00FFFFFF));
    EXPECT_NE(table[32767], 0x00ABCDEFu);
    EXPECT_EQ(table[32768], 0x00ABCDEFu);
    EXPECT_EQ(table[32769], 0x00ABCDEFu);
}

}
