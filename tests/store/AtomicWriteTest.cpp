// The store file is replaced whole or not at all: a writer killed at any moment leaves the old
// file or the new one, and two writers at once leave one of them whole.
#include "StoreHarness.h"

#include "toolkit/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <random>
#include <thread>

using namespace store_test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

Entries WriterEntries(int tag, size_t padding)
{
    const std::string t = std::to_string(tag);
    Entries e;
    for (const char* key : {"SizeX", "SizeY", "KolMines", "Rang"}) e[std::string("Settings/") + key] = " " + t;
    for (int i = 0; i < 3; ++i) {
        const std::string d = std::to_string(i);
        e["Records/Name" + d] = "w" + t + "-" + d + std::string(padding, 'x');
        e["Records/Time" + d] = " " + t;
    }
    return e;
}

std::vector<std::string> Writer(int tag, size_t padding, bool wait)
{
    std::vector<std::string> argv = {WriterPath(), std::to_string(tag), std::to_string(padding)};
    if (wait) argv.push_back("wait");
    return argv;
}

// What a round left: the file before it byte for byte, or a well-formed file with all it wrote.
enum class Outcome { Old, New, Broken };

Outcome Judge(const std::string& file, const std::string& before, const Entries& written, size_t extraEntries = 0)
{
    const std::string now = ReadBytes(file);
    if (fs::exists(file) && now == before) return Outcome::Old;
    const Parsed parsed = ParseStore(file);
    if (parsed.wellFormed && HoldsAll(parsed.entries, written) && parsed.entries.size() == written.size() + extraEntries)
        return Outcome::New;
    return Outcome::Broken;
}

std::chrono::microseconds RandomDelay(std::mt19937& random, std::chrono::microseconds longest)
{
    return std::chrono::microseconds(std::uniform_int_distribution<long>(0, long(longest.count()))(random));
}

TEST(AtomicWriteTest, WriterKilledAtAnyMomentLeavesTheOldFileOrTheNewOne)
{
    Folder config;
    const std::string file = config / "zoldan.ini";
    const auto env = GameEnvironment(config.Path(), config / "scratch");
    const size_t padding = 300'000;   // a write long enough for kills to land inside it

    // How long a whole write takes here, so that the kills spread over all of it.
    auto longest = 0us;
    for (int tag = 1; tag <= 3; ++tag) {
        Child writer(Writer(tag, padding, true), env, config / "out");
        ASSERT_TRUE(writer.WaitLine("ready", 20s)) << writer.Output();
        const auto start = Clock::now();
        writer.Send("g");
        ASSERT_EQ(writer.Wait(20s), 0) << writer.Output();
        longest = std::max(longest, std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start));
    }
    longest = longest * 3 / 2;

    std::mt19937 random(20240611);
    int olds = 0, news = 0, midWrite = 0;
    const int rounds = 300;
    for (int round = 0; round < rounds; ++round) {
        const int tag = 10 + round;
        const std::string before = ReadBytes(file);
        Child writer(Writer(tag, padding, true), env, config / "out");
        ASSERT_TRUE(writer.WaitLine("ready", 20s)) << writer.Output();
        const bool kill = round % 10 != 9;   // every tenth round runs to its end on what the kills left
        const auto start = Clock::now();
        writer.Send("g");
        if (kill) {
            std::this_thread::sleep_for(RandomDelay(random, longest));
            midWrite += HoldsFileLock(writer.Pid());
            writer.Signal(SIGKILL);
        }
        const auto status = writer.Wait(20s);
        ASSERT_TRUE(status.has_value());
        const Outcome outcome = Judge(file, before, WriterEntries(tag, padding));
        ASSERT_NE(outcome, Outcome::Broken) << "round " << round << ", file of " << ReadBytes(file).size() << " bytes";
        if (!kill) {
            // Locks and copies left by the killed writers neither stop nor delay this one.
            EXPECT_EQ(*status, 0) << writer.Output();
            EXPECT_EQ(outcome, Outcome::New) << "round " << round;
            EXPECT_LT(Clock::now() - start, 5s) << "round " << round;
        }
        (outcome == Outcome::Old ? olds : news)++;
    }
    std::printf("%d rounds: %d left the old file, %d the new one, %d killed mid-write\n", rounds, olds, news, midWrite);
    RecordProperty("rounds", rounds);
    RecordProperty("killed_mid_write", midWrite);
    // The kills landed before and after the rename, not all on one side of it.
    EXPECT_GT(olds, 0);
    EXPECT_GT(news, rounds / 10);
    EXPECT_GT(midWrite, 0);
}

// The real game closing on SIGTERM, killed at random moments of its close.
TEST(AtomicWriteTest, GameKilledWhileClosingLeavesTheOldFileOrTheNewOne)
{
    Folder config;
    const std::string file = config / "zoldan.ini";
    // A stored preset level: the game writes that preset's sizes, so the new file differs from
    // the old. The extra section makes the file long enough to be caught while being written.
    std::string old = "[Settings]\nSizeX=8\nSizeY=8\nKolMines=10\nRang=1\n"
                      "[Records]\nName0=Анна\nTime0=17\nName1=Борис\nTime1=170\nName2=Вера\nTime2=555\n[Extra]\n";
    const int extras = 20000;
    for (int i = 0; i < extras; ++i) old += "Key" + std::to_string(i) + "=" + std::string(30, 'a' + i % 26) + "\n";
    const Entries written = GameEntries(16, 16, 40, 1, {{"Анна", 17}, {"Борис", 170}, {"Вера", 555}});

    auto Round = [&](std::optional<std::chrono::microseconds> killAfter, Outcome& outcome,
                     std::chrono::microseconds& closing) {
        const GameClose close = CloseGame(config, old, killAfter, 30s);
        ASSERT_TRUE(close.started) << "the game never read its store or never got idle: " << close.output;
        ASSERT_TRUE(close.status.has_value()) << "the game did not end";
        closing = close.closing;
        if (!killAfter) {
            EXPECT_EQ(*close.status, 0) << close.output;
        }
        outcome = Judge(file, old, written, extras);
        ASSERT_NE(outcome, Outcome::Broken) << "file of " << ReadBytes(file).size() << " bytes";
    };

    Outcome outcome{};
    std::chrono::microseconds closing{}, longest{};
    for (int i = 0; i < 2; ++i) {
        ASSERT_NO_FATAL_FAILURE(Round(std::nullopt, outcome, closing));
        EXPECT_EQ(outcome, Outcome::New);
        longest = std::max(longest, closing);
    }

    std::mt19937 random(7);
    int olds = 0, news = 0;
    const int rounds = 40;
    for (int round = 0; round < rounds; ++round) {
        ASSERT_NO_FATAL_FAILURE(Round(RandomDelay(random, longest * 5 / 4), outcome, closing)) << "round " << round;
        (outcome == Outcome::Old ? olds : news)++;
    }
    std::printf("%d rounds of the game: %d left the old file, %d the new one\n", rounds, olds, news);
    RecordProperty("game_rounds", rounds);
    EXPECT_GT(olds, 0);
    EXPECT_GT(news, 0);
}

TEST(AtomicWriteTest, LeftoversOfAKilledWriterDoNotHoldUpTheNextOne)
{
    Folder config;
    // An empty lock file, as a writer killed while taking its lock leaves it, and half a copy.
    WriteBytes(config / "zoldan.ini.lock", "");
    WriteBytes(config / "zoldan.ini.flock", "");
    WriteBytes(config / "zoldan.ini.a1B2c3", "[Settings]\nSizeX=\" 1");
    WriteBytes(config / "zoldan.ini", "[Settings]\nSizeX=\" 9\"\n");

    Child writer(Writer(5, 10, false), GameEnvironment(config.Path(), config / "scratch"), config / "out");
    const auto start = Clock::now();
    ASSERT_EQ(writer.Wait(60s), 0) << writer.Output();
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_EQ(Judge(config / "zoldan.ini", "", WriterEntries(5, 10)), Outcome::New) << ReadBytes(config / "zoldan.ini");
}

TEST(AtomicWriteTest, TwoWritersAtOnceLeaveOneOfThemWhole)
{
    Folder config;
    const std::string file = config / "zoldan.ini";
    const auto env = GameEnvironment(config.Path(), config / "scratch");
    const size_t padding = 20'000;
    int firsts = 0, seconds = 0;
    const int rounds = 200;
    for (int round = 0; round < rounds; ++round) {
        const int a = 2 * round + 1, b = 2 * round + 2;
        Child first(Writer(a, padding, true), env, config / "out-a");
        Child second(Writer(b, padding, true), env, config / "out-b");
        ASSERT_TRUE(first.WaitLine("ready", 20s)) << first.Output();
        ASSERT_TRUE(second.WaitLine("ready", 20s)) << second.Output();
        first.Send("g");
        second.Send("g");
        ASSERT_EQ(first.Wait(20s), 0) << first.Output();
        ASSERT_EQ(second.Wait(20s), 0) << second.Output();
        const Parsed parsed = ParseStore(file);
        ASSERT_TRUE(parsed.wellFormed) << "round " << round;
        const bool holdsA = HoldsAll(parsed.entries, WriterEntries(a, padding));
        const bool holdsB = HoldsAll(parsed.entries, WriterEntries(b, padding));
        ASSERT_NE(holdsA, holdsB) << "round " << round << ": the file holds neither writer whole";
        ASSERT_EQ(parsed.entries.size(), 10u);
        (holdsA ? firsts : seconds)++;
    }
    std::printf("%d rounds of two writers: the first won %d, the second %d\n", rounds, firsts, seconds);
    RecordProperty("rounds", rounds);
}

// Two real games on one store: the first loads one level, then the store is changed under it so
// that the second loads another; both are closed at once. Each writes only what it changed (the
// board sizes of its level): the sizes come whole from one of them, the rest stays as the file had it.
TEST(AtomicWriteTest, TwoGamesClosingAtOnceLeaveTheChangesOfOneWhole)
{
    Folder config;
    const std::string file = config / "zoldan.ini";
    const auto env = GameEnvironment(config.Path(), config / "scratch");
    // In the game's own spelling (" 11"), so that only the sizes differ from what the games write.
    const std::string storeA = "[Settings]\nRang=\" 1\"\n[Records]\nName0=Аня\nTime0=\" 11\"\nName1=Аня\nTime1=\" 12\"\n"
                               "Name2=Аня\nTime2=\" 13\"\n";
    const std::string storeB = "[Settings]\nRang=\" 2\"\n[Records]\nName0=Боря\nTime0=\" 21\"\nName1=Боря\nTime1=\" 22\"\n"
                               "Name2=Боря\nTime2=\" 23\"\n";
    const Entries gameB = GameEntries(30, 16, 99, 2, {{"Боря", 21}, {"Боря", 22}, {"Боря", 23}});
    Entries gameA = gameB;   // A changed only the sizes: the rest is what B found
    for (const auto& [key, value] : GameEntries(16, 16, 40, 1, {}))
        if (key != "Settings/Rang") gameA[key] = value;

    auto Start = [&](const std::string& store, const std::string& out) {
        WriteBytes(config / "next.ini", store);
        fs::rename(config / "next.ini", file);
        ReadWatch watch(config.Path());
        auto game = std::make_unique<Child>(std::vector<std::string>{GamePath()}, env, out);
        EXPECT_TRUE(watch.WaitRead("zoldan.ini", 30s)) << "the game never read its store";
        return game;
    };

    int wonA = 0, wonB = 0;
    const int rounds = 20;
    for (int round = 0; round < rounds; ++round) {
        auto a = Start(storeA, config / "out-a");
        auto b = Start(storeB, config / "out-b");
        // Both waiting in their event loops, so that the two closes run at once.
        ASSERT_TRUE(a->WaitIdle(30s) && b->WaitIdle(30s)) << "round " << round << ": a game never got idle";
        a->Signal(SIGTERM);
        b->Signal(SIGTERM);
        ASSERT_EQ(a->Wait(30s), 0) << a->Output();
        ASSERT_EQ(b->Wait(30s), 0) << b->Output();
        const Parsed parsed = ParseStore(file);
        ASSERT_TRUE(parsed.wellFormed) << "round " << round;
        ASSERT_EQ(parsed.entries.size(), 10u) << "round " << round << ": " << ReadBytes(file);
        const bool holdsA = HoldsAll(parsed.entries, gameA);
        const bool holdsB = HoldsAll(parsed.entries, gameB);
        ASSERT_NE(holdsA, holdsB) << "round " << round << ": " << ReadBytes(file);
        (holdsA ? wonA : wonB)++;
    }
    std::printf("%d rounds of two games: the first closed last %d times, the second %d\n", rounds, wonA, wonB);
    RecordProperty("game_rounds", rounds);
}

}

namespace {

// In the process itself: what was flushed is what it reads, before and after the file is read anew.
TEST(AtomicWriteTest, FlushedValuesReadBackInTheSameRun)
{
    Folder config;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1);
    WriteBytes(config / "zoldan.ini", "[Settings]\nSizeX=\" 12\"\n");
    tk::SettingsStore store = tk::SettingsStore::ForApplication("zoldan");
    EXPECT_EQ(store.Get("Settings", "SizeX", ""), " 12");

    store.Save("Settings", "SizeX", " 9");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.Get("Settings", "SizeX", ""), " 9");
    store.Save("Settings", "SizeX", " 10");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.Get("Settings", "SizeX", ""), " 10");
    EXPECT_EQ(tk::SettingsStore::ForApplication("zoldan").Get("Settings", "SizeX", ""), " 10");

    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

}
