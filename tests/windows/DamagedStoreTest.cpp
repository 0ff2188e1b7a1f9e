// The damaged stores of the Linux store tests, read and rewritten by the Windows build: the game
// starts with settings in range, and what it writes back is whole.
#include "TestEnvironment.h"
#include "settings/modSettings.h"
#include "toolkit/App.h"
#include "toolkit/shared/IniText.h"
#include "toolkit/SettingsStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Takes each damaged file through a full round trip: copied into a scratch folder, opened as the
// program's own store, loaded, checked, saved, then read again as raw text and parsed. The store
// is found through XDG_CONFIG_HOME, which belongs to the whole process, so it is pointed at each
// scratch folder in turn and put back at the end.
std::string Read(const fs::path& file)
{
    // Binary mode keeps Windows from translating line ends, so the parser sees the bytes as
    // stored.
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(DamagedStoreOnWindowsTest, EveryFixtureGivesSettingsInRangeAndIsWrittenBackWhole)
{
    using namespace modSettings;
    const std::string oldConfig = test_env::Get("XDG_CONFIG_HOME");
    int seen = 0;
    for (const auto& fixture : fs::directory_iterator(test_env::Path(ZOLDAN_STORE_FIXTURES))) {
        ++seen;
        const fs::path root = test_env::MakeScratchFolder("zoldan-damaged-");
        // Has to precede ForApplication, which is given only the program's name.
        test_env::Set("XDG_CONFIG_HOME", test_env::Utf8(root));
        const fs::path store = root / (tk::AppExeName() + ".ini");
        fs::copy_file(fixture.path(), store);
        const std::string name = fixture.path().filename().string();

        tk::SettingsStore opened = tk::SettingsStore::ForApplication(tk::AppExeName());
        const Settings s = LoadSettings(opened);
        EXPECT_TRUE(s.SizeX >= 8 && s.SizeX <= 30) << name;
        EXPECT_TRUE(s.SizeY >= 8 && s.SizeY <= 20) << name;
        // The upper limit depends on the loaded size: 8 x 8 allows 49, 30 x 20 allows 551.
        EXPECT_TRUE(s.KolMines >= 10 && s.KolMines <= (s.SizeY - 1) * (s.SizeX - 1)) << name;
        EXPECT_TRUE(s.Rang >= 0 && s.Rang <= 3) << name;
        for (const RecordEntry& record : s.Records) EXPECT_TRUE(record.Time >= 0 && record.Time <= 999) << name;

        SaveSettings(opened, s);
        // Read opens the file separately, so the changes must be on disk by then.
        opened.Flush();
        const tk::ini::Document written = tk::ini::Parse(Read(store));
        EXPECT_TRUE(written.wellFormed) << name;
        for (const char* key : {"Settings/SizeX", "Settings/SizeY", "Settings/KolMines", "Settings/Rang",
                                "Records/Name0", "Records/Time0", "Records/Name1", "Records/Time1", "Records/Name2",
                                "Records/Time2"})
            EXPECT_TRUE(tk::ini::Value(written, key).has_value()) << name << ": " << key;
        // With an error code, a folder that cannot be removed does not throw and end the test.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    test_env::Set("XDG_CONFIG_HOME", oldConfig);
    // Without this an empty fixture folder would pass, as the loop would check nothing.
    EXPECT_GE(seen, 6) << "the fixtures were not found";
}

}
