// The store on Windows: written whole or not at all whatever moment the writer dies at, never a
// mix of two writers, and found where Windows programs keep their settings.
#include "TestEnvironment.h"
#include "native/TestProcesses.h"
#include "toolkit/shared/IniText.h"
#include "toolkit/SettingsStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <memory>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr size_t kPadding = 200000;   // long names, so that a write takes a while

class StoreWriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldConfig_ = test_env::Get("XDG_CONFIG_HOME");
        root_ = test_env::MakeScratchFolder("zoldan-store-");
        test_env::Set("XDG_CONFIG_HOME", root_.string());
    }
    void TearDown() override
    {
        test_env::Set("XDG_CONFIG_HOME", oldConfig_);
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    fs::path File() const { return root_ / "zoldan.ini"; }
    // Whether a flush has written its new file beside the store and not yet moved it over.
    bool HasNewFile() const
    {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(root_, error))
            if (entry.path().filename().string().rfind("zoldan.ini.new-", 0) == 0) return true;
        return false;
    }
    // The store of an application name as a new run opens it: read from its file.
    static tk::SettingsStore Open(const std::string& appName = "zoldan") { return tk::SettingsStore::ForApplication(appName); }
    static int RunWriter(const std::string& tag)
    {
        test_native::ChildProcess writer(test_native::OwnProgram(), "--store-writer " + tag + " " + std::to_string(kPadding));
        return writer.Wait();
    }
    // The tag all ten entries of the file come from; empty when the file is not whole.
    std::string TagOfFile() const
    {
        std::ifstream in(File(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const tk::ini::Document document = tk::ini::Parse(text);
        if (!document.wellFormed || document.entries.size() != 10) return {};
        const std::string tag = tk::ini::Value(document, "Settings/Rang").value_or("").substr(1);
        for (const char* key : {"Settings/SizeX", "Settings/SizeY", "Settings/KolMines", "Records/Time0",
                                "Records/Time1", "Records/Time2"})
            if (tk::ini::Value(document, key) != " " + tag) return {};
        for (int i = 0; i < 3; ++i) {
            const std::string digit = std::to_string(i);
            if (tk::ini::Value(document, "Records/Name" + digit) != "w" + tag + "-" + digit + std::string(kPadding, 'x'))
                return {};
        }
        return tag;
    }

    fs::path root_;
    std::string oldConfig_;
};

TEST_F(StoreWriteTest, AWriterKilledAtAnyMomentLeavesTheOldFileOrTheNewOne)
{
    ASSERT_EQ(RunWriter("1"), 0);
    ASSERT_EQ(TagOfFile(), "1");
    std::mt19937 random(5);
    std::string last = "1";
    int keptOld = 0, tookNew = 0, flushMs = -1;
    for (int round = 2; round < 22; ++round) {
        const std::string tag = std::to_string(round);
        const fs::path go = root_ / ("go-" + tag);
        {
            test_native::ChildProcess writer(test_native::OwnProgram(), "--store-writer " + tag + " " +
                                                                            std::to_string(kPadding) + " " +
                                                                            test_env::Utf8(go));
            ASSERT_TRUE(writer.Started());
            while (!fs::exists(go.string() + ".ready")) test_native::SleepMilliseconds(1);
            const auto start = std::chrono::steady_clock::now();
            std::ofstream(go) << "go";
            if (flushMs < 0) {
                // The first round runs to its end: how long a flush and exit take here, so that the
                // kills of the others spread over all of it.
                ASSERT_EQ(writer.Wait(), 0);
                flushMs = int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
            } else {
                test_native::SleepMilliseconds(int(random() % unsigned(flushMs + 1)));
                writer.Kill();
            }
        }
        const std::string now = TagOfFile();
        ASSERT_TRUE(now == last || now == tag) << "round " << round << ": the file is neither the old one nor the new one";
        (now == last ? keptOld : tookNew)++;
        last = now;
    }
    std::printf("a flush took %d ms; the killed writers left the old file %d times, the new one %d times\n", flushMs,
                keptOld, tookNew);
}

TEST_F(StoreWriteTest, AFlushMovesANewFileOverTheOldOne)
{
    // A new file each time, never the old one rewritten in place, so no reader ever sees half of
    // a write.
    tk::SettingsStore store = Open();
    store.Save("Settings", "SizeX", " 8");
    store.Flush();
    const uint64_t before = test_native::FileIdentity(test_env::Utf8(File()));
    store.Save("Settings", "SizeX", " 9");
    store.Flush();
    const uint64_t after = test_native::FileIdentity(test_env::Utf8(File()));
    EXPECT_NE(before, 0u);
    EXPECT_NE(after, 0u);
    EXPECT_NE(before, after);
    EXPECT_EQ(Open().Get("Settings", "SizeX", ""), " 9");
}

TEST_F(StoreWriteTest, AReaderHoldingTheFileForAMomentOnlyDelaysTheFlush)
{
    // A scanner or a backup may have the old file open while the game closes: the move waits.
    tk::SettingsStore store = Open();
    store.Save("Settings", "SizeX", " 8");
    store.Flush();
    auto reader = std::make_unique<test_native::OpenFile>(test_env::Utf8(File()));
    ASSERT_TRUE(reader->Opened());
    // Let go once the flush has its new file ready and waits to move it, not after a fixed time
    // that a loaded machine could stretch past the flush's patience.
    std::atomic<bool> flushed{false};
    std::thread release([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!flushed && !HasNewFile() && std::chrono::steady_clock::now() < deadline)
            test_native::SleepMilliseconds(1);
        reader.reset();
    });
    store.Save("Settings", "SizeX", " 9");
    store.Flush();
    flushed = true;
    release.join();
    EXPECT_EQ(Open().Get("Settings", "SizeX", ""), " 9");
}

TEST_F(StoreWriteTest, TwoWritersAtOnceNeverMix)
{
    for (int round = 0; round < 6; ++round) {
        const std::string a = std::to_string(100 + round), b = std::to_string(200 + round);
        test_native::ChildProcess first(test_native::OwnProgram(), "--store-writer " + a + " " + std::to_string(kPadding));
        test_native::ChildProcess second(test_native::OwnProgram(), "--store-writer " + b + " " + std::to_string(kPadding));
        EXPECT_EQ(first.Wait(), 0);
        EXPECT_EQ(second.Wait(), 0);
        const std::string tag = TagOfFile();
        EXPECT_TRUE(tag == a || tag == b) << "round " << round << " left \"" << tag << "\"";
    }
}

TEST_F(StoreWriteTest, WithoutXdgConfigHomeTheStoreIsInAppData)
{
    const std::string oldAppData = test_env::Get("APPDATA");
    test_env::Unset("XDG_CONFIG_HOME");
    test_env::Set("APPDATA", root_.string());
    tk::SettingsStore store = Open("app");
    store.Save("Settings", "Rang", " 2");
    store.Flush();
    test_env::Set("APPDATA", oldAppData);
    EXPECT_TRUE(fs::exists(root_ / "app.ini"));
    EXPECT_EQ(Open("app").Get("Settings", "Rang", ""), "") << "read from the real folder again";
}

TEST_F(StoreWriteTest, CyrillicFolderAndLeavesNoScratchFiles)
{
    const fs::path folder = root_ / fs::path(u8"Игрок");
    test_env::Set("XDG_CONFIG_HOME", test_env::Utf8(folder));
    tk::SettingsStore store = Open();
    store.Save("Records", "Name0", "Пётр");
    store.Flush();
    EXPECT_EQ(Open().Get("Records", "Name0", ""), "Пётр");
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"zoldan.ini"}));
}

}
