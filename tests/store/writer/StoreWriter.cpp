// The store tests' own writer: saves the ten entries of one tag and flushes them, as the game
// does on closing, but without a window so that hundreds of rounds stay quick.
//   store_writer TAG PADDING [wait]
// With "wait" it says "ready" and flushes only when a byte arrives on stdin.
#include "toolkit/SettingsStore.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    QCoreApplication app(argc, argv);
    const std::string tag = argv[1];
    const size_t padding = std::stoul(argv[2]);
    tk::SettingsStore store = tk::SettingsStore::ForApplication("zoldan");
    for (const char* key : {"SizeX", "SizeY", "KolMines", "Rang"}) store.Save("Settings", key, " " + tag);
    for (int i = 0; i < 3; ++i) {
        const std::string digit = std::to_string(i);
        store.Save("Records", "Name" + digit, "w" + tag + "-" + digit + std::string(padding, 'x'));
        store.Save("Records", "Time" + digit, " " + tag);
    }
    std::printf("ready\n");
    std::fflush(stdout);
    if (argc > 3 && std::string(argv[3]) == "wait") {
        char go;
        if (read(0, &go, 1) != 1) return 3;
    }
    store.Flush();
    std::printf("done\n");
    return 0;
}
