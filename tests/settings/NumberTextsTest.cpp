/*
 * Checks the conversions between 16-bit settings and their text: number to text, text to double,
 * and text to a clamped whole number. Tables pair each input with its expected result, and a
 * failed check prints the input and lets the rest of the table run. The locale test changes
 * process-wide state, so it restores that state on both of its ways out.
 */
#include "settings/NumberTexts.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(NumberTextTest, LedByABlankUnlessNegative)
{
    // Both ends of int16_t are here; -32768 has no positive counterpart in 16 bits.
    const std::vector<std::pair<int16_t, std::string>> cases = {
        {8, " 8"}, {0, " 0"}, {999, " 999"}, {-5, "-5"}, {32767, " 32767"}, {-32768, "-32768"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(NumberText(value), text) << value;
}

struct ValueCase {
    std::string text;
    double value;
};

const std::vector<ValueCase> kValueCases = {
    {" 8", 8}, {"12abc", 12}, {"1 5", 15}, {"8,7", 8}, {"abc", 0}, {"", 0}, {"1e2", 100},
    // blanks, tabs and line breaks vanish wherever they stand, also inside sign and exponent
    {"\t1\n2\r3 ", 123}, {"- 5", -5}, {"1 e 2", 100}, {"  -3  ", -3},
    // sign, point and exponent forms
    {"+5", 5}, {"-5", -5}, {".5", 0.5}, {"-.5", -0.5}, {"5.", 5}, {"1.2.3", 1.2}, {"8.9", 8.9},
    {"1E2", 100}, {"1d2", 100}, {"1D-2", 0.01}, {"2.5e+1", 25}, {"007", 7},
    // an exponent mark without digits ends the number before it
    {"1e", 1}, {"1e+", 1}, {"1ex", 1}, {"3D", 3},
    // nothing numeric at the start
    {".", 0}, {"-", 0}, {"--5", 0}, {"+-5", 0}, {"e5", 0}, {"x1", 0}, {"&H10", 0}, {"&O7", 0},
    {"0x10", 0}, {"\v5", 0}, {"١٢", 0},
};

TEST(TextValueTest, ReadsTheNumberAtTheStart)
{
    for (const auto& c : kValueCases) EXPECT_DOUBLE_EQ(TextValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextValueTest, HugeAndTinyNumbersStayFinitelyDefined)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Digits and exponent must be weighed together: after "0." and 500 zeros the 1 stands for
    // 1e-501, and e400 lifts it to 1e-101.
    const std::vector<ValueCase> cases = {
        {"1e400", inf}, {"-1e400", -inf}, {"1e99999999999999999999999", inf}, {std::string(400, '9'), inf},
        {"1e-400", 0}, {"-1e-99999999999999999999", 0}, {"0e99999999999999999999", 0},
        {"0." + std::string(500, '0') + "1e400", 1e-101}, {std::string(500, '0') + "12", 12},
        {"1e308", 1e308},
    };
    // Exact comparison works for infinities, and -0.0 equals 0, so the sign of a zero is not
    // checked.
    for (const auto& c : cases) EXPECT_EQ(TextValue(c.text), c.value) << c.text.substr(0, 40);
}

TEST(TextValueTest, PointIsADotWhateverTheLocale)
{
    // Copied because a later setlocale call may overwrite the returned string.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma = nullptr;
    for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU"}) {
        // setlocale returns null for a locale that is not installed and leaves the current one in
        // place.
        if (std::setlocale(LC_NUMERIC, name) && std::localeconv()->decimal_point[0] == ',') {
            comma = name;
            break;
        }
    }
    if (!comma) {
        std::setlocale(LC_NUMERIC, saved.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed here";
    }
    // Both conversions must run before the locale is restored.
    const double dot = TextValue("8.5"), commaValue = TextValue("8,5");
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(dot, 8.5) << comma;
    EXPECT_EQ(commaValue, 8) << comma;
}

TEST(TextToSettingTest, RoundsDownAndSaturates)
{
    // Rounding goes towards minus infinity, then clamps: -32768.5 becomes -32769, then -32768.
    // Plain truncation to 16 bits would turn 65556 into 20.
    const std::vector<std::pair<std::string, int16_t>> cases = {
        {"8.9", 8}, {"-0.5", -1}, {"-3", -3}, {" 999", 999}, {"abc", 0}, {"-0", 0},
        {"32767.9", 32767}, {"32768", 32767}, {"99999", 32767}, {"65556", 32767}, {"1e400", 32767},
        {"-32768", -32768}, {"-32768.5", -32768}, {"-99999", -32768}, {"-1e400", -32768},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(TextToSetting(text), value) << text;
}

}
