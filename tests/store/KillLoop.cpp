// The kill loop: the real game, closing on SIGTERM, killed with SIGKILL at a random moment of its
// close, round after round; what each round left is the old file, the new one, a torn one or
// none at all. Prints the counts, and fails on any torn or lost file.
//   store_kill_loop ROUNDS
#include "StoreHarness.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

using namespace store_test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// A stored preset level, so that the new file differs from the old, and an extra section that
// makes the file long enough to be caught while it is written.
std::string OldStore()
{
    std::string old = "[Settings]\nSizeX=8\nSizeY=8\nKolMines=10\nRang=1\n"
                      "[Records]\nName0=Анна\nTime0=17\nName1=Борис\nTime1=170\nName2=Вера\nTime2=555\n[Extra]\n";
    for (int i = 0; i < 20000; ++i) old += "Key" + std::to_string(i) + "=" + std::string(30, char('a' + i % 26)) + "\n";
    return old;
}

struct Round {
    std::string left;          // the store's bytes afterwards; empty with no file
    bool exists = false;
    int temporaries = 0;       // the writer's copies left beside the store
    std::chrono::microseconds closing{};
    int status = -1;
};

// One close of the game over the old store, killed `killAfter` after SIGTERM when given.
Round Close(const Folder& config, const std::string& old, std::optional<std::chrono::microseconds> killAfter)
{
    const std::string file = config / "zoldan.ini";
    const GameClose close = CloseGame(config, old, killAfter, 60s);
    if (!close.started) {
        std::fprintf(stderr, "the game never read its store or never got idle: %s\n", close.output.c_str());
        std::exit(2);
    }
    Round round;
    round.status = close.status.value_or(-1);
    round.closing = close.closing;
    round.exists = fs::exists(file);
    if (round.exists) round.left = ReadBytes(file);
    for (const auto& entry : fs::directory_iterator(config.Path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("zoldan.ini.", 0) == 0 && name != "zoldan.ini.flock") {
            ++round.temporaries;
            fs::remove(entry.path());
        }
    }
    return round;
}

}

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;
    Folder config;
    const std::string old = OldStore();

    // Two closes left alone: what the new file is, and how long a close takes.
    const Round first = Close(config, old, std::nullopt), second = Close(config, old, std::nullopt);
    if (first.status != 0 || second.status != 0 || first.left == old || first.left != second.left) {
        std::fprintf(stderr, "a close left alone did not write the same new store (exit %d, %d)\n", first.status,
                     second.status);
        return 2;
    }
    const std::string fresh = first.left;
    const auto longest = std::max(first.closing, second.closing) * 5 / 4;

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<long> delay(0, long(longest.count()));
    int olds = 0, news = 0, torn = 0, lost = 0, leftovers = 0;
    for (int r = 0; r < rounds; ++r) {
        const Round round = Close(config, old, std::chrono::microseconds(delay(random)));
        if (!round.exists) ++lost;
        else if (round.left == old) ++olds;
        else if (round.left == fresh) ++news;
        else ++torn;
        leftovers += round.temporaries > 0;
    }
    std::printf("%d rounds of kill -9 at 0-%ld us into the game's close: %d old file, %d new, %d torn, %d lost;"
                " %d left a temporary file\n",
                rounds, long(longest.count()), olds, news, torn, lost, leftovers);
    return torn == 0 && lost == 0 ? 0 : 1;
}
