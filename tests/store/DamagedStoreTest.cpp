// A damaged or unusable store never stops the game: the real game starts on each case with the
// repairs, takes a move, closes normally and says nothing. Where it can write, the file is then
// well-formed with what the game played with; where it cannot, the old file is left as it was.
#include "StoreHarness.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace store_test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

const std::string kFixtures = ZOLDAN_STORE_FIXTURES;
const std::string kNobody = "Неизвестен";

// One X server for the whole table, on a display number it picks itself, started on first use.
class Display : public ::testing::Environment {
public:
    static std::string Name()
    {
        if (!started_) Start();
        return name_;
    }
    void TearDown() override
    {
        if (server_) server_->Signal(SIGTERM);
        server_.reset();
        folder_.reset();
    }

private:
    static void Start()
    {
        started_ = true;
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        folder_ = std::make_unique<Folder>();
        server_ = std::make_unique<Child>(
            std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"},
            std::map<std::string, std::string>{}, *folder_ / "xvfb.out");
        // Its messages share the output; the display number is the line that is a number alone.
        // Without -noreset the server would reset each time its last client left, and a game
        // connecting just then would find no display.
        const auto deadline = Clock::now() + 60s;
        while (name_.empty() && Clock::now() < deadline) {
            std::this_thread::sleep_for(100ms);
            std::istringstream out(server_->Output());
            for (std::string line; std::getline(out, line) && name_.empty();)
                if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) name_ = ":" + line;
        }
    }
    static inline bool started_ = false;
    static inline std::string name_;
    static inline std::unique_ptr<Folder> folder_;
    static inline std::unique_ptr<Child> server_;
};
const auto* const kDisplay = ::testing::AddGlobalTestEnvironment(new Display);

// What a tool prints on its standard output; its complaints ("X Error ... BadWindow" when a
// window goes while it looks) go to a file of their own and are never taken for an answer.
std::string RunTool(const std::vector<std::string>& argv, const std::string& outFile)
{
    Child tool(argv, {{"DISPLAY", Display::Name()}}, outFile, outFile + ".err");
    tool.Wait(60s);
    return tool.Output();
}

std::string RandomBytes(size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = char(random() & 0xFF);
    return bytes;
}

Entries Defaults(int sizeX = 8, int sizeY = 8, int kolMines = 10, int rang = 0)
{
    return GameEntries(sizeX, sizeY, kolMines, rang, {{kNobody, 999}, {kNobody, 999}, {kNobody, 999}});
}

struct Case {
    std::string name;
    std::function<void(const std::string& config)> lay;   // puts the store into the config folder
    int cols, rows;                  // the board the game must start with
    std::optional<Entries> written;  // what the file holds afterwards; none: left as it was
    bool asNobody = false;           // for permissions, which do not hold for root
    std::optional<mode_t> fileMode = std::nullopt, folderMode = std::nullopt;   // applied last
};

void Fixture(const std::string& config, const std::string& name)
{
    fs::copy_file(kFixtures + "/" + name, config + "/zoldan.ini");
}

std::vector<Case> Cases()
{
    auto fixture = [](std::string name) { return [name](const std::string& c) { Fixture(c, name); }; };
    auto bytes = [](std::string text) { return [text](const std::string& c) { WriteBytes(c + "/zoldan.ini", text); }; };
    Entries invalidUtf8 = Defaults();
    invalidUtf8.erase("Records/Name0");   // undecodable bytes come back as replacement characters
    invalidUtf8["Records/Time0"] = " 0";  // not a number: 0, which is in range
    Entries duplicates = GameEntries(14, 9, 12, 3, {{"второй", 6}, {kNobody, 999}, {kNobody, 999}});
    Entries otherTypes = GameEntries(12, 9, 10, 3, {{"", 0}, {"список, из двух", 999}, {kNobody, 0}});
    Entries farOutside = GameEntries(8, 8, 10, 3, {{kNobody, 999}, {kNobody, 999}, {kNobody, 999}});
    return {
        {"Empty", bytes(""), 8, 8, Defaults()},
        {"InvalidUtf8", fixture("invalid-utf8.ini"), 8, 8, invalidUtf8},
        {"Truncated", fixture("truncated.ini"), 16, 16, Defaults(16, 16, 40, 1)},
        {"DuplicatedKeysAndSections", fixture("duplicates.ini"), 14, 9, duplicates},
        {"ValuesOfOtherTypes", fixture("other-types.ini"), 12, 9, otherTypes},
        {"NumbersFarOutside16Bits", fixture("far-outside-16-bits.ini"), 8, 8, farOutside},
        {"NulAndControlCharacters", fixture("nul-and-control.ini"), 8, 8, Defaults(8, 8, 10, 3)},
        {"RandomBytes", bytes(RandomBytes(64 << 10, 1)), 8, 8, Defaults()},
        {"FiftyMegabytes", bytes("[Settings]\nRang=2\n" + RandomBytes(50 << 20, 2)), 30, 16, Defaults(30, 16, 99, 2)},
        {"FolderWhereTheFileShouldBe",
         [](const std::string& c) {
             fs::create_directory(c + "/zoldan.ini");
             WriteBytes(c + "/zoldan.ini/inside", "[Settings]\nRang=2\n");
         },
         8, 8, std::nullopt},
        {"UnreadableFile", bytes("[Settings]\nRang=2\n"), 8, 8, std::nullopt, true, mode_t(0)},
        {"ReadOnlyFolder", bytes("[Settings]\nRang=1\n"), 16, 16, std::nullopt, true, std::nullopt, mode_t(0555)},
        {"ReadOnlyFolderWithoutAStore", [](const std::string&) {}, 8, 8, std::nullopt, true, std::nullopt, mode_t(0555)},
    };
}

// Everything in the config folder: names, kinds and bytes, to tell that nothing was touched.
std::string Snapshot(const std::string& folder)
{
    std::string all;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat info {};
        lstat(entry.path().c_str(), &info);
        all += entry.path().string() + " " + std::to_string(info.st_mode) + "\n";
        if (entry.is_regular_file()) {
            const std::string bytes = (info.st_mode & 0444) ? ReadBytes(entry.path()) : std::string("(unreadable)");
            all += std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string>{}(bytes)) + "\n";
        }
    }
    return all;
}

int Geometry(const std::string& text, const std::string& name)
{
    const size_t at = text.find(name + "=");
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + name.size() + 1));
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The start of a file, with its bytes outside printable ASCII escaped.
std::string Shown(const std::string& file)
{
    std::string shown;
    for (unsigned char ch : ReadBytes(file).substr(0, 600)) {
        if (ch == '\n' || (ch >= 0x20 && ch < 0x7F)) {
            shown += char(ch);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", ch);
            shown += hex;
        }
    }
    return shown;
}

class DamagedStoreTest : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedStoreTest, GameStartsWithTheRepairsPlaysAndClosesQuietly)
{
    const Case& c = GetParam();
    if (Display::Name().empty()) GTEST_SKIP() << "Xvfb is not installed";
    if (c.asNobody && access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "setpriv is needed to run as nobody";
    Folder root;
    const std::string config = root / "config", run = root / "run", scratch = root / "scratch";
    fs::create_directory(config);
    fs::create_directory(run);
    fs::create_directory(scratch);
    chmod(run.c_str(), 0700);
    c.lay(config);
    if (c.asNobody) {
        for (const std::string& path : {config, run, scratch}) {
            ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
            for (const auto& entry : fs::recursive_directory_iterator(path))
                ASSERT_EQ(lchown(entry.path().c_str(), 65534, 65534), 0);
        }
    }
    const std::string file = config + "/zoldan.ini";
    if (c.fileMode) chmod(file.c_str(), *c.fileMode);
    if (c.folderMode) chmod(config.c_str(), *c.folderMode);
    const std::string before = Snapshot(config);

    std::vector<std::string> argv = {GamePath()};
    if (c.asNobody) argv.insert(argv.begin(), {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"});
    auto env = GameEnvironment(config, scratch, Display::Name());
    env["XDG_RUNTIME_DIR"] = run;
    Child game(argv, env, root / "game.out");

    // The game's own shown window (--all: every condition, not any of them) with its whole
    // geometry; a window found as it is still being mapped is asked again.
    std::string window, geometry;
    const auto deadline = Clock::now() + 60s;
    while (Geometry(geometry, "HEIGHT") < 0 && Clock::now() < deadline) {
        std::istringstream found(RunTool({"/usr/bin/xdotool", "search", "--all", "--pid", std::to_string(game.Pid()), "--onlyvisible", "--name", "."}, root / "tool.out"));
        window.clear();
        found >> window;
        if (!window.empty()) geometry = RunTool({"/usr/bin/xdotool", "getwindowgeometry", "--shell", window}, root / "tool.out");
        if (Geometry(geometry, "HEIGHT") < 0) {
            ASSERT_FALSE(game.Wait(100ms).has_value()) << "the game ended: " << game.Output();
        }
    }
    ASSERT_FALSE(window.empty()) << "no window: " << game.Output();
    // 16 pixels a cell plus the fixed frame, caption, menu bar and counters.
    EXPECT_EQ(Geometry(geometry, "WIDTH"), 30 + 16 * c.cols) << geometry;
    EXPECT_EQ(Geometry(geometry, "HEIGHT"), 112 + 16 * c.rows) << geometry;

    // A move: flag the top left cell and see it drawn.
    const int x = Geometry(geometry, "X") + 15, y = Geometry(geometry, "Y") + 97;
    const std::vector<std::string> grab = {"/usr/bin/import", "-window", "root", "-crop", "16x16+" + std::to_string(x) + "+" + std::to_string(y), "-depth", "8", "rgb:-"};
    const std::string covered = RunTool(grab, root / "cell.rgb");
    RunTool({"/usr/bin/xdotool", "mousemove", std::to_string(x + 8), std::to_string(y + 8), "click", "3"}, root / "tool.out");
    std::string flagged;
    for (int i = 0; i < 50 && (flagged.empty() || flagged == covered); ++i) {
        std::this_thread::sleep_for(50ms);
        flagged = RunTool(grab, root / "cell.rgb");
    }
    EXPECT_EQ(covered.size(), 16u * 16 * 3);
    EXPECT_NE(flagged, covered) << "the flag was never drawn";

    game.Signal(SIGTERM);
    ASSERT_EQ(game.Wait(60s), 0) << game.Output();
    EXPECT_EQ(game.Output(), "");

    if (c.written) {
        const Parsed parsed = ParseStore(file);
        EXPECT_TRUE(parsed.wellFormed) << Shown(file);
        EXPECT_TRUE(HoldsAll(parsed.entries, *c.written)) << Shown(file);
    } else {
        EXPECT_EQ(Snapshot(config), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, DamagedStoreTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}
