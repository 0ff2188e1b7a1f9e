// Whatever a player types never breaks the game: board entries end inside their ranges, and
// names are kept, stored and shown exactly as typed.
#include "TestServices.h"
#include "settings/NumberTexts.h"
#include "settings/dlgCongrat.h"
#include "settings/dlgRazmer.h"
#include "settings/dlgWinners.h"
#include "settings/modSettings.h"

#include <gtest/gtest.h>

using namespace modSettings;

namespace {
// A literal cut at its first NUL would lose the tail, so the zero byte is added as a counted
// one-character string: WithNul("1", "2") is three bytes long.
std::string WithNul(const char* before, const char* after)
{
    return std::string(before) + std::string(1, '\0') + after;
}

struct Entry {
    std::string text;
    int16_t setting;   // what it reads as
};

TEST(BadTextTest, BoardEntriesAlwaysEndInTheirRanges)
{
    // Numbers too large stop at the 16-bit limits, so 1e308 reads as 32767. Reading ends at the
    // first character that cannot continue the number: "1.2.3" gives 1, and "1d2" gives 100
    // because d counts as an exponent mark. The literal before "12" is split so that the hex
    // escape does not swallow the digits.
    const std::vector<Entry> entries = {
        {"1e308", 32767},  {"-1e400", -32768}, {"1e-400", 0},     {"NaN", 0},          {"Inf", 0},
        {"-Infinity", 0},  {std::string(10000, '9'), 32767},      {"&HFFFF", 0},       {"--5", 0},
        {"+-3", 0},        {"٣٣", 0},          {"１２", 0},        {WithNul("1", "2"), 1}, {"\x01\x7f" "12", 0},
        {"12\x1b[31m", 12}, {"1.2.3", 1},      {"1d2", 100},      {"e5", 0},            {".", 0},
        {"0x1F", 0},       {std::string(100000, ' ') + "9", 9},   {"99999999999999999999999", 32767},
    };
    for (const Entry& e : entries) {
        EXPECT_EQ(TextToSetting(e.text), e.setting) << "entry " << e.text.substr(0, 40);
        // The entry goes into one box at a time while the other two keep 16, 16 and 40 from
        // Form_Load, so a failure points to a single box.
        for (int box = 0; box < 3; ++box) {
            Settings board;
            board.SizeX = 16, board.SizeY = 16, board.KolMines = 40;
            dlgRazmer d(board);
            d.Form_Load();
            tk::TextBox* boxes[3] = {&d.Text1, &d.Text2, &d.Text3};
            boxes[box]->SetText(e.text);
            d.cmdOk_Click();
            ASSERT_TRUE(d.Result().has_value());
            const Settings& s = *d.Result();
            EXPECT_GE(s.SizeX, 8);
            EXPECT_LE(s.SizeX, 30);
            EXPECT_GE(s.SizeY, 8);
            EXPECT_LE(s.SizeY, 20);
            EXPECT_GE(s.KolMines, 10);
            // The limit comes from the size handed back, not the one given: a 16 by 16 board
            // allows 15 * 15 = 225 mines.
            EXPECT_LE(s.KolMines, (s.SizeY - 1) * (s.SizeX - 1)) << "entry " << e.text.substr(0, 40) << " in box " << box;
        }
    }
}

TEST(BadTextTest, NamesAreStoredAndShownExactlyAsTyped)
{
    std::string megabyte;
    // The running number makes each piece different, so a lost or repeated stretch would show in
    // the comparison.
    for (int i = 0; megabyte.size() < (1 << 20); ++i) megabyte += "Имя" + std::to_string(i) + " ";
    const std::vector<std::string> names = {
        megabyte,
        "строка\r\nдругая\nтретья",
        "\x01\x02\x1b[0m\x7f",
        "שלום עולם مرحبا",
        "<b>жирный</b> &amp; <script>alert(1)</script>",
        "[Records]\nName0=взлом; # = \" ' \\",
        "  пробелы по краям  ",
        WithNul("до", "после"),
        "",
    };
    for (const std::string& name : names) {
        Settings winner;
        winner.Rang = 1;
        dlgCongrat d(winner);
        d.Form_Load();
        d.Text1.SetText(name);
        EXPECT_EQ(d.Text1.Text(), name) << "the name box changed the name";
        int16_t cancel = 0;
        // No button is pressed: unloading alone must produce the result.
        d.Form_Unload(cancel);
        ASSERT_TRUE(d.Result().has_value());
        // Rang is 1, so the name belongs in Records[1], and the later checks use the same index.
        ASSERT_EQ(d.Result()->Records[1].Name, name);
        test_services::Services services;
        SaveSettings(services.store, *d.Result());
        services.Reopen();
        const Settings loaded = LoadSettings(services.store);
        EXPECT_EQ(loaded.Records[1].Name, name) << "the store changed a name of " << name.size() << " bytes";
        dlgWinners w(loaded);
        w.Form_Load();
        EXPECT_EQ(w.Label3[1]->Caption(), name);
    }
}
}
