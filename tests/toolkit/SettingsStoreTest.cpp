/*
 * Checks the settings store from memory to disk and back. A store reads its INI file when opened,
 * answers Get and takes Save in memory, and touches the disk again at Flush; opening a second
 * store on the same name therefore stands for the next run of the program. The tests cover odd
 * values, files that cannot be read or written, two stores flushing to one file, leftovers beside
 * it, and permissions and links. The folder is chosen through environment variables, which belong
 * to the whole process, so each change to them has to be undone.
 */
#include "toolkit/SettingsStore.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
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
        // The old value has to be read before UseConfigFolder overwrites it, or TearDown would
        // have nothing to restore.
        oldConfig_ = test_env::Get("XDG_CONFIG_HOME");
        UseConfigFolder(root_.string());
    }
    void TearDown() override
    {
        test_env::Set("XDG_CONFIG_HOME", oldConfig_);
        // With an error code remove_all reports a failure instead of throwing, so a cleanup that
        // fails does not fail the test.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    static void UseConfigFolder(const std::string& folder) { test_env::Set("XDG_CONFIG_HOME", folder); }
    // The store of an application name as a new run opens it: read from its file.
    static tk::SettingsStore Open(const std::string& appName = "app") { return tk::SettingsStore::ForApplication(appName); }
    static std::string FileText(const fs::path& file)
    {
        // Binary mode keeps line ends as they are on disk, which the byte for byte comparisons
        // rely on.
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
    // The leading space belongs to the value and must come back with it.
    store.Save("Settings", "SizeX", " 12");
    EXPECT_EQ(store.Get("Settings", "SizeY", "dflt"), "dflt");
    EXPECT_EQ(store.Get("Other", "SizeX", "dflt"), "dflt");
    EXPECT_EQ(store.Get("Settings", "SizeX", "dflt"), " 12");
}

TEST_F(SettingsStoreTest, ValuesComeBackFromTheFileByteForByte)
{
    // Many of these mean something in INI syntax: "[Records]" must not open a section, nor "#not a
    // comment" be dropped. "\\n stays literal" is a backslash and an n, and must not turn into the
    // line break that "line1\nline2" really holds.
    const std::vector<std::string> values = {
        " 8", "-5", "", " ", "trailing  ", "Неизвестен", "Ёжик «в тумане»", "😀 ∑ 中文",
        "say \"hi\"", "'single'", "a=b", "a;b", "a, b", "#not a comment", "[Records]",
        "line1\nline2", "cr\rlf\r\n", "tab\there", "back\\slash", "\\n stays literal",
        "@Variant(int)", "@", "%General", "x\x01y",
    };
    tk::SettingsStore store = Open();
    for (size_t i = 0; i < values.size(); ++i) store.Save("Records", "Key" + std::to_string(i), values[i]);
    ASSERT_TRUE(store.Flush());

    // A second store has to read the file; the first would answer from memory and prove nothing
    // about the writing.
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
    // The line break in front pins the key to the start of its line, so a key written with a
    // prefix would not match.
    EXPECT_NE(text.find("\nSizeX="), std::string::npos) << text;
    EXPECT_NE(text.find("\nName0="), std::string::npos) << text;
}

TEST_F(SettingsStoreTest, FlushReplacesTheFileWhole)
{
    const fs::path file = root_ / "app.ini";
    tk::SettingsStore store = Open();
    store.Save("Settings", "SizeX", " 8");
    ASSERT_TRUE(store.Flush());
    // The inode number tells the two ways of writing apart: rewriting in place keeps it, while a
    // new file that exists beside the old one until the rename must have another.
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
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before Open reads it. Quotes guard the leading space, and a comma does not split a value.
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
    // A name that was not flushed sees neither of the other files and gives the default.
    EXPECT_EQ(Open("gamma").Get("Settings", "SizeX", "none"), "none");
}

TEST_F(SettingsStoreTest, WithoutXdgConfigHomeTheStoreIsInHomeConfig)
{
    const std::string savedHome = test_env::Get("HOME");
    test_env::Unset("XDG_CONFIG_HOME");
    test_env::Set("HOME", root_.string());

    tk::SettingsStore store = Open();
    store.Save("Settings", "Rang", " 2");
    // EXPECT rather than ASSERT: a failure must not leave the test before HOME is restored. The
    // test makes no .config folder itself, so Flush has to.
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
    // Starts as true, so that false below can only come from Flush.
    bool flushed = true;
    EXPECT_NO_THROW({
        store.Save("Settings", "SizeX", " 9");
        flushed = store.Flush();
    });
    EXPECT_FALSE(flushed);
    EXPECT_EQ(store.Get("Settings", "SizeX", "8"), " 9") << "what was saved stays with the game";
    // Nothing reached the disk, so a newly opened store falls back to the default.
    EXPECT_EQ(Open().Get("Settings", "SizeX", "8"), "8");
}

TEST_F(SettingsStoreTest, UnreadableStoreGivesDefaults)
{
    // A folder where the file should be cannot be read or replaced.
    fs::create_directory(root_ / "app.ini");
    // Opening must cope with a folder in the file's place and simply start without entries.
    tk::SettingsStore store = Open();
    EXPECT_EQ(store.Get("Settings", "SizeX", "8"), "8");
    EXPECT_NO_THROW({
        store.Save("Settings", "SizeX", " 9");
        store.Flush();
    });
    EXPECT_TRUE(fs::is_directory(root_ / "app.ini"));
}

// Two games on one store: each writes only what it changed since it read the file, so a
// reset in one survives the other's close, in either order; a key both changed goes to the last.
TEST_F(SettingsStoreTest, TwoStoresKeepEachOthersChanges)
{
    for (const bool resetClosesFirst : {true, false}) {
        std::ofstream(root_ / "app.ini", std::ios::trunc)
            << "[Records]\nName0=Тестер\nTime0=\" 123\"\n[Settings]\nRang=\" 1\"\nSizeX=\" 16\"\n";
        // Both have to be open before either flushes, so that they start from the same file and
        // the later one does not know of the earlier one's changes.
        tk::SettingsStore reset = Open(), other = Open();
        // Against the file, reset changes Name0, Time0 and SizeX, while other changes only SizeX,
        // from " 16" to " 30". Saving a value equal to the one read, as other does with " 123",
        // must not count as a change, or its flush would undo the reset.
        for (tk::SettingsStore* store : {&reset, &other}) {
            store->Save("Records", "Name0", store == &reset ? "Неизвестен" : "Тестер");
            store->Save("Records", "Time0", store == &reset ? " 999" : " 123");
            store->Save("Settings", "Rang", " 1");
            store->Save("Settings", "SizeX", store == &reset ? " 8" : " 30");
        }
        tk::SettingsStore& first = resetClosesFirst ? reset : other;
        tk::SettingsStore& last = resetClosesFirst ? other : reset;
        ASSERT_TRUE(first.Flush());
        ASSERT_TRUE(last.Flush());
        const tk::SettingsStore after = Open();
        EXPECT_EQ(after.Get("Records", "Name0", ""), "Неизвестен") << "reset closes first: " << resetClosesFirst;
        EXPECT_EQ(after.Get("Records", "Time0", ""), " 999") << "reset closes first: " << resetClosesFirst;
        EXPECT_EQ(after.Get("Settings", "Rang", ""), " 1");
        // With reset first, " 8" is written and then replaced by " 30"; in the other order " 8"
        // comes last.
        EXPECT_EQ(after.Get("Settings", "SizeX", ""), resetClosesFirst ? " 30" : " 8") << "the last close wins";
    }
}

// A damaged file is not carried over: what was saved unchanged is written all the same.
TEST_F(SettingsStoreTest, ADamagedStoreIsWrittenWhole)
{
    std::ofstream(root_ / "app.ini") << "[Settings]\nSizeX=\" 16\"\nbroken line\n";
    tk::SettingsStore store = Open();
    // The good line above the broken one is still read, and saving its value back changes nothing;
    // yet it must be in the file after the flush.
    store.Save("Settings", "SizeX", store.Get("Settings", "SizeX", ""));
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(FileText(root_ / "app.ini"), "[Settings]\nSizeX=\" 16\"\n");
}

// Copies that a kill at the rename left behind go at the next write, and so does the lock file
// of earlier versions; a copy another game is writing now, and any other file, stay.
TEST_F(SettingsStoreTest, StaleCopiesGoAndNothingIsLeftBesideTheStore)
{
#ifdef _WIN32
    const std::string stale = "app.ini.new-4242-0", young = "app.ini.new-4243-0", oldLock = "app.ini.lock";
#else
    const std::string stale = "app.ini.new-Ab12Cd", young = "app.ini.new-Xy34Zw", oldLock = "app.ini.flock";
#endif
    // Names that only resemble a copy: another ending, nothing after the dash, and another store's
    // copy.
    const std::string others[] = {"app.ini.backup", "app.ini.new-", "other.ini.new-Ab12Cd"};
    for (const std::string& name : others) std::ofstream(root_ / name) << "[Settings]\nSizeX=1\n";
    for (const std::string& name : {stale, young, oldLock}) std::ofstream(root_ / name) << "[Settings]\nSizeX=1\n";
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // The three lookalikes are aged as well, so only their names can save them. The young copy
    // keeps its fresh time and stays for that; the old lock file is just as fresh and must go all
    // the same.
    for (const std::string& name : {stale, others[0], others[1], others[2]}) fs::last_write_time(root_ / name, longAgo);

    tk::SettingsStore store = Open();
    store.Save("Settings", "SizeX", " 9");
    ASSERT_TRUE(store.Flush());
    // Comparing the whole set also shows that the flush left no copy of its own.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_)) names.insert(test_env::Utf8(entry.path().filename()));
    EXPECT_EQ(names, (std::set<std::string>{"app.ini", young, others[0], others[1], others[2]}));
}

// A store the player made read-only is kept as it is.
TEST_F(SettingsStoreTest, AReadOnlyStoreIsNotReplaced)
{
    const fs::path file = root_ / "app.ini";
    std::ofstream(file, std::ios::binary) << "[Settings]\nSizeX=\" 16\"\n";
    // On POSIX systems a rename needs write permission on the folder, not on the file it replaces,
    // so the store has to look at the file's own permissions to refuse.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    tk::SettingsStore store = Open();
    store.Save("Settings", "SizeX", " 9");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.Get("Settings", "SizeX", ""), " 9") << "what was saved stays with the game";
    EXPECT_EQ(FileText(file), "[Settings]\nSizeX=\" 16\"\n");
    // Made writable again because Windows does not delete a read-only file, and TearDown has to.
    fs::permissions(file, fs::perms::owner_write, std::filesystem::perm_options::add);
}

// A relative XDG_CONFIG_HOME is not a config folder.
TEST_F(SettingsStoreTest, ARelativeXdgConfigHomeIsIgnored)
{
    UseConfigFolder("relative-config");
    // PathFor gives the path a store would use; no store is opened here.
    const std::string path = tk::SettingsStore::PathFor("app");
    EXPECT_EQ(path.find("relative-config"), std::string::npos) << path;
    EXPECT_TRUE(test_env::Path(path).is_absolute()) << path;
}

#ifndef _WIN32
TEST_F(SettingsStoreTest, WithoutHomeTheStoreIsInThePasswordDatabasesHome)
{
    const std::string savedHome = test_env::Get("HOME");
    test_env::Unset("XDG_CONFIG_HOME");
    test_env::Unset("HOME");
    const std::string path = tk::SettingsStore::PathFor("app");
    // HOME is put back before the assertions, since a failing ASSERT leaves the function at once.
    test_env::Set("HOME", savedHome);
    const passwd* me = getpwuid(getuid());
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(path, std::string(me->pw_dir) + "/.config/app.ini");
}

TEST_F(SettingsStoreTest, AReplacedStoreKeepsItsPermissions)
{
    const fs::path file = root_ / "app.ini";
    std::ofstream(file) << "[Settings]\nSizeX=\" 16\"\n";
    // Under the common umask of 022 a new file would get 0644, so finding 0640 afterwards shows
    // that the mode was taken over from the old file.
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    tk::SettingsStore store = Open();
    store.Save("Settings", "SizeX", " 9");
    ASSERT_TRUE(store.Flush());
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // st_mode also holds the file type; the mask leaves only the permission bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Open().Get("Settings", "SizeX", ""), " 9");
}

// A linked store stays linked and its target is replaced; a link to anything but a regular
// file is never written through.
TEST_F(SettingsStoreTest, ALinkedStoreIsFollowedOnlyToARegularFile)
{
    fs::create_directory(root_ / "dotfiles");
    const fs::path link = root_ / "app.ini", real = root_ / "dotfiles" / "real.ini";
    std::ofstream(real) << "[Settings]\nSizeX=\" 16\"\n";
    fs::create_symlink(real, link);
    tk::SettingsStore store = Open();
    EXPECT_EQ(store.Get("Settings", "SizeX", ""), " 16");
    store.Save("Settings", "SizeX", " 9");
    ASSERT_TRUE(store.Flush());
    // Renaming onto the link itself would have put a plain file in its place and left the target
    // with the old value.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(FileText(real), "[Settings]\nSizeX=\" 9\"\n");

    struct Unusable {
        const char* name;
        fs::path target;
    };
    for (const Unusable& c : {Unusable{"folder", root_ / "dotfiles"}, Unusable{"dangling", root_ / "missing.ini"}}) {
        // Removes the link alone; what it points to stays.
        fs::remove(link);
        fs::create_symlink(c.target, link);
        tk::SettingsStore through = Open();
        through.Save("Settings", "SizeX", " 10");
        EXPECT_FALSE(through.Flush()) << c.name;
        EXPECT_EQ(fs::read_symlink(link), c.target) << c.name;
        // Writing through the dangling link would have created its target.
        EXPECT_FALSE(fs::exists(root_ / "missing.ini")) << c.name;
    }
}
#endif

}
