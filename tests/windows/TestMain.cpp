// The tests under Wine: each program's settings store goes to a scratch folder of its own.
// With "--store-writer TAG PADDING [GO]" the program is instead the store tests' writer: it saves
// the ten entries of one tag and flushes them, as the game does on closing. With GO it first
// makes GO.ready and flushes only once the file GO exists, so a test can time a kill.
#include "TestEnvironment.h"
#include "toolkit/SettingsStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {
int StoreWriter(const std::string& tag, size_t padding, const std::string& go)
{
    tk::SettingsStore store = tk::SettingsStore::ForApplication("zoldan");
    for (const char* key : {"SizeX", "SizeY", "KolMines", "Rang"}) store.Save("Settings", key, " " + tag);
    for (int i = 0; i < 3; ++i) {
        const std::string digit = std::to_string(i);
        store.Save("Records", "Name" + digit, "w" + tag + "-" + digit + std::string(padding, 'x'));
        store.Save("Records", "Time" + digit, " " + tag);
    }
    if (!go.empty()) {
        std::ofstream(test_env::Path(go + ".ready")) << "ready";
        while (!std::filesystem::exists(test_env::Path(go))) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    store.Flush();
    return 0;
}
}

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "--store-writer") == 0)
        return StoreWriter(argv[2], std::stoul(argv[3]), argc > 4 ? argv[4] : "");
    const auto config = test_env::MakeScratchFolder("zoldan-tests-");
    test_env::Set("XDG_CONFIG_HOME", config.string());
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    return result;
}
