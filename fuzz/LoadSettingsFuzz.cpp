// Any bytes as the store file: LoadSettings always leaves the settings in their ranges, and what
// the game then saves comes back from the store exactly as it was saved.
#include "settings/modSettings.h"
#include "toolkit/App.h"
#include "toolkit/SettingsStore.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace modSettings;

namespace {

std::string folder, storeFile;

void Check(bool ok)
{
    if (!ok) std::abort();
}

void CheckRanges(const Settings& s)
{
    Check(s.SizeX >= 8 && s.SizeX <= 30);
    Check(s.SizeY >= 8 && s.SizeY <= 20);
    Check(s.KolMines >= 10 && s.KolMines <= (s.SizeY - 1) * (s.SizeX - 1));
    Check(s.Rang >= 0 && s.Rang <= 3);
    for (const RecordEntry& entry : s.Records) Check(entry.Time >= 0 && entry.Time <= 999);
}

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The store and the writer's scratch files go to a private folder, in memory where there is
    // one: every input is written, flushed and read back.
    folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm/zoldan-fuzz-XXXXXX" : "/tmp/zoldan-fuzz-XXXXXX";
    if (!mkdtemp(folder.data())) std::abort();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    setenv("TMPDIR", folder.c_str(), 1);
    // The game always has its GUI application when it reads the store; values of picture types
    // can only be made with one.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    storeFile = folder + "/" + tk::AppExeName() + ".ini";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::ofstream(storeFile, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    tk::SettingsStore store(storeFile);
    const Settings loaded = LoadSettings(store);
    CheckRanges(loaded);

    SaveSettings(store, loaded);
    store.Flush();
    Check(LoadSettings(tk::SettingsStore(storeFile)) == loaded);
    return 0;
}
