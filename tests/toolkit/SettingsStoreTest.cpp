#include "toolkit/SettingsStore.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each test gets a config folder of its own.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = test_env::MakeScratchFolder("zoldan-store-");
        oldConfig_ = test_env::Get("XDG_CONFIG_HOME");
        UseConfigFolder(root_.string());
    }
    void TearDown() override
    {
        test_env::Set("XDG_CONFIG_HOME", oldConfig_);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    static void UseConfigFolder(const std::string& folder) { test_env::Set("XDG_CONFIG_HOME", folder); }
    // The store of an application name as a new run opens it: read from its file.
    static tk::SettingsStore Open(const std::string& appName = "app") { return tk::SettingsStore::ForApplication(appName); }
    static std::string FileText(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path root_;
    std::string oldConfig_;
};

TEST_F(SettingsStoreTest, MissingEntryGivesTheDefault)
{
    tk::SettingsStore store = Open();
    EXPECT_EQ(store.Get("Settings", "SizeX", "8"), "8");
    store.Save("Settings", "SizeX", " 12");
    EXPECT_EQ(store.Get("Settings", "SizeY", "dflt"), "dflt");
    EXPECT_EQ(store.Get("Other", "SizeX", "dflt"), "dflt");
    EXPECT_EQ(store.Get("Settings", "SizeX", "dflt"), " 12");
}

TEST_F(SettingsStoreTest, ValuesComeBackFromTheFileByteForByte)
{
    const std::vector<std::string> values = {
        " 8", "-5", "", " ", "trailing  ", "Неизвестен", "Ёжик «в тумане»", "😀 ∑ 中文",
        "say \"hi\"", "'single'", "a=b", "a;b", "a, b", "#not a comment", "[Records]",
        "line1\nline2", "cr\rlf\r\n", "tab\there", "back\\slash", "\\n stays literal",
        "@Variant(int)", "@", "%General", "x\x01y",
    };
    tk::SettingsStore store = Open();
    for (size_t i = 0; i < values.size(); ++i) store.Save("Records", "Key" + std::to_string(i), values[i]);
    ASSERT_TRUE(store.Flush());

    const tk::SettingsStore again = Open();
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(again.Get("Records", "Key" + std::to_string(i), "<missing>"), values[i]) << "value " << i;
}

TEST_F(SettingsStoreTest, SavedValuesStayInMemoryUntilFlushed)
{
    const fs::path file = root_ / "app.ini";
    tk::SettingsStore store = Open();
    store.Save("Settings", "SizeX", " 8");
    store.Save("Records", "Name0", "Иван");
    EXPECT_FALSE(fs::exists(file));

    EXPECT_TRUE(store.Flush());
    ASSERT_TRUE(fs::exists(file));
    // Sections are the file's groups, keys as given.
    const std::string text = FileText(file);
    EXPECT_NE(text.find("[Settings]"), std::string::npos) << text;
    EXPECT_NE(text.find("[Records]"), std::string::npos) << text;
    EXPECT_NE(text.find("\nSizeX="), std::string::npos) << text;
    EXPECT_NE(text.find("\nName0="), std::string::npos) << text;
}

TEST_F(SettingsStoreTest, FlushReplacesTheFileWhole)
{
    const fs::path file = root_ / "app.ini";
    tk::SettingsStore store = Open();
    store.Save("Settings", "SizeX", " 8");
    ASSERT_TRUE(store.Flush());
    struct stat before {};
    ASSERT_EQ(stat(file.string().c_str(), &before), 0);

    store.Save("Settings", "SizeX", " 9");
    ASSERT_TRUE(store.Flush());
    struct stat after {};
    ASSERT_EQ(stat(file.string().c_str(), &after), 0);
    // A new file renamed over the old one, never the old one rewritten in place.
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_EQ(Open().Get("Settings", "SizeX", ""), " 9");
}

TEST_F(SettingsStoreTest, ReadsAFileWrittenByHand)
{
    std::ofstream(root_ / "app.ini") << "[Settings]\nSizeX=\" 16\"\nSizeY=16\n[Records]\nName0=Пётр, Иванов\n";
    const tk::SettingsStore store = Open();
    EXPECT_EQ(store.Get("Settings", "SizeX", ""), " 16");
    EXPECT_EQ(store.Get("Settings", "SizeY", ""), "16");
    EXPECT_EQ(store.Get("Records", "Name0", ""), "Пётр, Иванов");
}

TEST_F(SettingsStoreTest, EachApplicationNameHasItsOwnFile)
{
    tk::SettingsStore alpha = Open("alpha"), beta = Open("beta");
    alpha.Save("Settings", "SizeX", " 10");
    beta.Save("Settings", "SizeX", " 20");
    ASSERT_TRUE(alpha.Flush());
    ASSERT_TRUE(beta.Flush());
    EXPECT_TRUE(fs::exists(root_ / "alpha.ini"));
    EXPECT_TRUE(fs::exists(root_ / "beta.ini"));
    EXPECT_EQ(Open("alpha").Get("Settings", "SizeX", ""), " 10");
    EXPECT_EQ(Open("beta").Get("Settings", "SizeX", ""), " 20");
    EXPECT_EQ(Open("gamma").Get("Settings", "SizeX", "none"), "none");
}

TEST_F(SettingsStoreTest, WithoutXdgConfigHomeTheStoreIsInHomeConfig)
{
    const std::string savedHome = test_env::Get("HOME");
    test_env::Unset("XDG_CONFIG_HOME");
    test_env::Set("HOME", root_.string());

    tk::SettingsStore store = Open();
    store.Save("Settings", "Rang", " 2");
    EXPECT_TRUE(store.Flush());
    test_env::Set("HOME", savedHome);
    EXPECT_TRUE(fs::exists(root_ / ".config" / "app.ini"));
}

TEST_F(SettingsStoreTest, UnwritableStoreIsSilent)
{
    // Not even root can make a folder below a plain file.
    std::ofstream(root_ / "plain") << "x";
    UseConfigFolder((root_ / "plain" / "config").string());
    tk::SettingsStore store = Open();
    bool flushed = true;
    EXPECT_NO_THROW({
        store.Save("Settings", "SizeX", " 9");
        flushed = store.Flush();
    });
    EXPECT_FALSE(flushed);
    EXPECT_EQ(store.Get("Settings", "SizeX", "8"), " 9") << "what was saved stays with the game";
    EXPECT_EQ(Open().Get("Settings", "SizeX", "8"), "8");
}

TEST_F(SettingsStoreTest, UnreadableStoreGivesDefaults)
{
    // A folder where the file should be cannot be read or replaced.
    fs::create_directory(root_ / "app.ini");
    tk::SettingsStore store = Open();
    EXPECT_EQ(store.Get("Settings", "SizeX", "8"), "8");
    EXPECT_NO_THROW({
        store.Save("Settings", "SizeX", " 9");
        store.Flush();
    });
    EXPECT_TRUE(fs::is_directory(root_ / "app.ini"));
}

}
