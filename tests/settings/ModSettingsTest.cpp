/*
 * Checks how settings are loaded from and saved to the program's ini file, and when a win counts
 * as a best time. The store tests write text entries, open the store anew and compare what
 * LoadSettings or a direct lookup gives. Each helper opens a store of its own, so values pass
 * between them only through the flushed file. Loading replaces values out of range, while saving
 * writes whatever it is given. The file is found through XDG_CONFIG_HOME, which the fixture points
 * at a scratch folder and puts back afterwards.
 */
#include "settings/modSettings.h"

#include "toolkit/App.h"
#include "toolkit/SettingsStore.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace modSettings;

namespace {

// The name a level has as long as no entry for it is stored.
const std::string kNobody = "Неизвестен";

// Every test starts from an empty store in a folder of its own.
class ModSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must be read before FreshStore overwrites the variable, or TearDown would have nothing
        // to restore.
        oldConfig_ = test_env::Get("XDG_CONFIG_HOME");
        FreshStore();
    }
    void TearDown() override
    {
        DropFolder();
        test_env::Set("XDG_CONFIG_HOME", oldConfig_);
    }
    // A new empty folder for the store.
    void FreshStore()
    {
        // Tests with many cases call this once per case, so the previous folder goes first and
        // none are left behind.
        DropFolder();
        root_ = test_env::MakeScratchFolder("zoldan-settings-");
        // Has to happen before the next OpenStore, which finds its file by this variable.
        test_env::Set("XDG_CONFIG_HOME", root_.string());
    }
    void DropFolder()
    {
        // The first call, from SetUp, comes before any folder exists.
        if (root_.empty()) return;
        // With an error code remove_all reports a failure here instead of throwing, so a file that
        // cannot be deleted does not fail a test.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
        // Clearing the path makes a second call do nothing.
        root_.clear();
    }
    // This program's store as a new run opens it: read from the file.
    static tk::SettingsStore OpenStore() { return tk::SettingsStore::ForApplication(tk::AppExeName()); }
    // Lays out a store as a previous run would have left it in the file.
    static void Store(const std::map<std::string, std::string>& entries)
    {
        tk::SettingsStore store = OpenStore();
        for (const auto& [path, value] : entries) {
            // Splits "Settings/SizeX" into section and key. The slash is required: without one,
            // both parts would be the whole path.
            const size_t slash = path.find('/');
            store.Save(path.substr(0, slash), path.substr(slash + 1), value);
        }
        // Without the flush a store opened next could miss the entries, since it reads the file.
        // ASSERT returns from this helper only, not from the test that called it.
        ASSERT_TRUE(store.Flush());
    }
    static std::string Stored(const std::string& section, const std::string& key)
    {
        // The fallback text tells an absent entry from one stored as empty.
        return OpenStore().Get(section, key, "<missing>");
    }
    static Settings Load() { return LoadSettings(OpenStore()); }
    // Saves as the game does at its exit, the file written.
    static void Save(const Settings& settings)
    {
        tk::SettingsStore store = OpenStore();
        SaveSettings(store, settings);
        ASSERT_TRUE(store.Flush());
    }

    fs::path root_;
    std::string oldConfig_;
};

TEST_F(ModSettingsTest, EmptyStoreGivesTheFirstRunValues)
{
    const Settings s = Load();
    EXPECT_EQ(s.SizeX, 8);
    EXPECT_EQ(s.SizeY, 8);
    EXPECT_EQ(s.KolMines, 10);
    EXPECT_EQ(s.Rang, 0);
    for (const RecordEntry& entry : s.Records) {
        EXPECT_EQ(entry.Name, kNobody);
        EXPECT_EQ(entry.Time, 999);
    }
}

// Entries not listed in a case stay missing and take their first-run values, so each case names
// just what it is about.
struct BoardCase {
    const char* what;
    std::map<std::string, std::string> stored;
    int16_t sizeX, sizeY, kolMines, rang;
};

TEST_F(ModSettingsTest, OutOfRangeBoardValuesAreResetNotClamped)
{
    // Width must lie in 8..30, height in 8..20, level in 0..3 and mines in 10..(width - 1) *
    // (height - 1); anything else becomes the first-run value. Mines are judged after the size is
    // repaired: 31 by 8 would have room for 30 * 7 = 210, but width 31 turns into 8, the limit
    // into 7 * 7 = 49, and 100 mines into 10.
    const std::vector<BoardCase> cases = {
        {"width 31", {{"Settings/SizeX", "31"}}, 8, 8, 10, 0},
        {"width 8.9", {{"Settings/SizeX", " 8.9"}}, 8, 8, 10, 0},
        {"width -3", {{"Settings/SizeX", "-3"}}, 8, 8, 10, 0},
        {"width 7", {{"Settings/SizeX", " 7"}}, 8, 8, 10, 0},
        {"width 30", {{"Settings/SizeX", " 30"}}, 30, 8, 10, 0},
        {"width 20", {{"Settings/SizeX", " 20"}}, 20, 8, 10, 0},
        {"height 21", {{"Settings/SizeY", "21"}}, 8, 8, 10, 0},
        {"height 20", {{"Settings/SizeY", " 20"}}, 8, 20, 10, 0},
        {"mines 50 on 8x8", {{"Settings/KolMines", " 50"}}, 8, 8, 10, 0},
        {"mines 49 on 8x8", {{"Settings/KolMines", " 49"}}, 8, 8, 49, 0},
        {"mines 9", {{"Settings/KolMines", " 9"}}, 8, 8, 10, 0},
        {"mines against repaired width",
         {{"Settings/SizeX", " 40"}, {"Settings/SizeY", " 20"}, {"Settings/KolMines", " 500"}}, 8, 20, 10, 0},
        {"mines that fit only the unrepaired width",
         {{"Settings/SizeX", " 31"}, {"Settings/SizeY", " 8"}, {"Settings/KolMines", " 100"}}, 8, 8, 10, 0},
        {"custom board kept",
         {{"Settings/SizeX", " 30"}, {"Settings/SizeY", " 20"}, {"Settings/KolMines", " 551"}, {"Settings/Rang", " 3"}},
         30, 20, 551, 3},
        {"level 4", {{"Settings/Rang", " 4"}}, 8, 8, 10, 0},
        {"level -1", {{"Settings/Rang", "-1"}}, 8, 8, 10, 0},
        {"level 3", {{"Settings/Rang", " 3"}}, 8, 8, 10, 3},
        {"not numbers",
         {{"Settings/SizeX", "wide"}, {"Settings/SizeY", ""}, {"Settings/KolMines", "x"}, {"Settings/Rang", "two"}},
         8, 8, 10, 0},
        // Saturation, not 16-bit wrap-around: 65556 would wrap to 20, 65566 to 30.
        {"width 99999", {{"Settings/SizeX", " 99999"}}, 8, 8, 10, 0},
        {"width 65556", {{"Settings/SizeX", " 65556"}}, 8, 8, 10, 0},
        {"mines 65566", {{"Settings/KolMines", " 65566"}}, 8, 8, 10, 0},
        {"level 65539", {{"Settings/Rang", " 65539"}}, 8, 8, 10, 0},
        {"height -1e400", {{"Settings/SizeY", "-1e400"}}, 8, 8, 10, 0},
    };
    for (const BoardCase& c : cases) {
        // Entries of the case before would otherwise still be in the file and mix with this one.
        FreshStore();
        Store(c.stored);
        const Settings s = Load();
        EXPECT_EQ(s.SizeX, c.sizeX) << c.what;
        EXPECT_EQ(s.SizeY, c.sizeY) << c.what;
        EXPECT_EQ(s.KolMines, c.kolMines) << c.what;
        EXPECT_EQ(s.Rang, c.rang) << c.what;
    }
}

TEST_F(ModSettingsTest, StoredTimesAreReadDownAndRepaired)
{
    // Fractions are rounded down before the range test: 12.9 gives 12, but -0.5 gives -1, which is
    // outside 0..999 and becomes 999. Text that is no number reads as 0, a valid time, and so
    // stays 0. Only a missing entry starts at 999.
    const std::vector<std::pair<std::string, int16_t>> cases = {
        {" 999", 999}, {" 0", 0}, {" 37", 37}, {"1000", 999}, {"-1", 999}, {"-0.5", 999}, {"12.9", 12},
        {"abc", 0}, {"12abc", 12}, {"", 0}, {"70000", 999},
    };
    for (const auto& [text, time] : cases) {
        FreshStore();
        Store({{"Records/Time1", text}});
        const Settings s = Load();
        EXPECT_EQ(s.Records[1].Time, time) << '"' << text << '"';
        // Only Time1 was stored, so the neighbouring levels must still have their defaults.
        EXPECT_EQ(s.Records[0].Time, 999) << text;
        EXPECT_EQ(s.Records[2].Time, 999) << text;
    }
}

TEST_F(ModSettingsTest, StoredNamesAreTakenAsTheyStand)
{
    // Leading blanks, quotes, equals signs, semicolons and line breaks all mean something in an
    // ini file, so the name survives only if the store escapes them.
    Store({{"Records/Name0", ""}, {"Records/Name1", "  Пётр \"Краб\" = ; ,\nвторая строка"}});
    const Settings s = Load();
    EXPECT_EQ(s.Records[0].Name, "");   // the default is only for a missing entry
    EXPECT_EQ(s.Records[1].Name, "  Пётр \"Краб\" = ; ,\nвторая строка");
    EXPECT_EQ(s.Records[2].Name, kNobody);
}

TEST_F(ModSettingsTest, FirstRunSavesBlankLedNumbers)
{
    // Loading the empty store gives the defaults, and saving them writes every entry out, though
    // none was there before.
    Save(Load());

    EXPECT_TRUE(fs::exists(root_ / (tk::AppExeName() + ".ini")));
    // The blank stands where a minus sign would go: 8 is stored as " 8", while -5 is stored as
    // "-5" with no blank.
    EXPECT_EQ(Stored("Settings", "SizeX"), " 8");
    EXPECT_EQ(Stored("Settings", "SizeY"), " 8");
    EXPECT_EQ(Stored("Settings", "KolMines"), " 10");
    EXPECT_EQ(Stored("Settings", "Rang"), " 0");
    for (const char* digit : {"0", "1", "2"}) {
        EXPECT_EQ(Stored("Records", std::string("Name") + digit), kNobody) << digit;
        EXPECT_EQ(Stored("Records", std::string("Time") + digit), " 999") << digit;
    }
}

TEST_F(ModSettingsTest, FirstRunFileHoldsTheSameTextOnEveryPlatform)
{
    Save(Load());
    // Opened in binary so that line endings are compared as they are in the file, without
    // translation.
    std::ifstream in(root_ / (tk::AppExeName() + ".ini"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Sections and keys are in alphabetical order, with an empty line between sections. Numbers
    // are quoted because of their leading blank; the names here need no quotes.
    EXPECT_EQ(text,
              "[Records]\nName0=Неизвестен\nName1=Неизвестен\nName2=Неизвестен\n"
              "Time0=\" 999\"\nTime1=\" 999\"\nTime2=\" 999\"\n\n"
              "[Settings]\nKolMines=\" 10\"\nRang=\" 0\"\nSizeX=\" 8\"\nSizeY=\" 8\"\n");
}

TEST_F(ModSettingsTest, SavesUnderTheExactKeysWithoutRangeTests)
{
    // Except for the level, each number here is one that loading would replace, such as a time of
    // 1234 or a height of 100. Saving must pass them on unchanged, as repair belongs to loading.
    Settings s;
    s.SizeX = -5;
    s.SizeY = 100;
    s.KolMines = 32767;
    s.Rang = 3;
    s.Records = {{{1234, "Ася"}, {-7, ""}, {42, " Борис "}}};
    Save(s);

    // Name1 is expected as an empty entry, which Stored tells apart from a missing one.
    const std::map<std::string, std::string> expected = {
        {"Settings/SizeX", "-5"},     {"Settings/SizeY", " 100"},  {"Settings/KolMines", " 32767"},
        {"Settings/Rang", " 3"},      {"Records/Name0", "Ася"},   {"Records/Time0", " 1234"},
        {"Records/Name1", ""},        {"Records/Time1", "-7"},     {"Records/Name2", " Борис "},
        {"Records/Time2", " 42"},
    };
    for (const auto& [path, value] : expected) {
        const size_t slash = path.find('/');
        EXPECT_EQ(Stored(path.substr(0, slash), path.substr(slash + 1)), value) << path;
    }
    // Near misses of the real keys: a blank before the digit, no digit, another case, a doubled
    // digit and a level past the last.
    for (const char* wrong : {"Name 0", "Time 0", "Name", "Time", "name0", "Name00", "Time3"})
        EXPECT_EQ(Stored("Records", wrong), "<missing>") << wrong;
}

TEST_F(ModSettingsTest, RecordsAreReadFromTheirOwnKeys)
{
    // The keys with a blank before the digit are decoys: if they were read, level 1 would come out
    // as "wrong" with time 1.
    Store({{"Records/Name0", "А"}, {"Records/Time0", " 5"}, {"Records/Name1", "Б"}, {"Records/Time1", " 6"},
           {"Records/Name2", "В"}, {"Records/Time2", " 7"}, {"Records/Name 1", "wrong"}, {"Records/Time 1", " 1"}});
    const Settings s = Load();
    EXPECT_EQ(s.Records, (std::array<RecordEntry, 3>{{{5, "А"}, {6, "Б"}, {7, "В"}}}));
}

TEST_F(ModSettingsTest, ARunReadsWhatThePreviousRunSaved)
{
    // Every value changed here is within its range, with 40 mines under the limit of 15 * 11 =
    // 165, so loading has nothing to repair and the comparison is exact.
    Settings saved = Load();
    saved.SizeX = 16;
    saved.SizeY = 12;
    saved.KolMines = 40;
    saved.Rang = 3;
    saved.Records[2] = {123, "Зоя"};
    Save(saved);

    const Settings loaded = Load();
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(loaded.Records[0].Name, kNobody);
}

TEST_F(ModSettingsTest, StoreBelongsToTheExecutableName)
{
    // Another executable name has entries of its own: this program's settings ignore them.
    tk::SettingsStore other = tk::SettingsStore::ForApplication("other_program");
    // 20 is a valid width, so if it were read it would be kept. Getting 8 shows that the entry was
    // not seen at all.
    other.Save("Settings", "SizeX", " 20");
    ASSERT_TRUE(other.Flush());
    EXPECT_EQ(Load().SizeX, 8);
    // The ini file is named after the executable, so renaming the test program makes this line
    // fail.
    EXPECT_EQ(tk::AppExeName(), "test_settings");
}

// A win beats the best time of the level played only when strictly faster, and only a preset
// level keeps one.
TEST(BestTimeTest, OnlyAStrictlyFasterPresetWinIsARecord)
{
    struct Case { int16_t rang, stored, seconds; bool record; };
    // Each row gives the level played, the time stored for it and the new time. Times equal to the
    // stored one are there because they separate "faster" from "not slower".
    const Case cases[] = {
        {0, 120, 1, true},   {1, 50, 49, true},  {2, 50, 49, true},
        {1, 50, 50, false},  {2, 50, 51, false},  // equal or slower
        {0, 999, 999, false},                     // the clock's ceiling does not beat "no time yet"
        {0, 0, 0, false},                         // a stored 0 is beaten by nothing
        {3, 50, 10, false},                       // a board of one's own keeps no times
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.rang << ", " << c.stored << " s stored, " << c.seconds << " s");
        Settings s;
        s.Rang = c.rang;
        // All three levels hold the same time, so the outcome depends on the level played and the
        // seconds alone, and an update of the wrong level shows in the comparison.
        s.Records = {{{c.stored, "А"}, {c.stored, "Б"}, {c.stored, "В"}}};
        const auto recorded = WithBestTime(s, c.seconds);
        // Stops before the value is used: a record that is wrongly missing or present ends the
        // test here.
        ASSERT_EQ(recorded.has_value(), c.record);
        if (!recorded) continue;
        Settings expected = s;
        // Indexing by level works because only levels 0 to 2 get this far; the row with level 3
        // expects no record and has already been skipped.
        expected.Records[size_t(c.rang)].Time = c.seconds;   // the time only: the name comes later
        EXPECT_EQ(*recorded, expected);
    }
}

}
