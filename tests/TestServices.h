#pragma once
// The services tests hand the game in place of the real ones: sounds recorded and never
// played, a store over the test's own file, and a dialog observer the test sets when it needs one.
#include "toolkit/App.h"
#include "toolkit/Environment.h"

#include <string>
#include <vector>

namespace test_services {

class RecordingSound final : public tk::Sound {
public:
    bool Play(const std::string& name) override
    {
        requests.push_back(name);
        return true;
    }
    std::vector<std::string> requests;   // every name asked for, in order
};

// The file the game itself would use, in the test's own configuration folder.
inline std::string GameStorePath() { return tk::SettingsStore::PathFor(tk::AppExeName()); }

struct Services {
    explicit Services(const std::string& storePath = GameStorePath()) : store(storePath) {}
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Writes what was saved, then reads the file again as a new run of the game would.
    void Reopen()
    {
        store.Flush();
        store = tk::SettingsStore(store.Path());
    }

    RecordingSound sound;
    tk::SettingsStore store;
    tk::Environment env{sound, store, nullptr, nullptr};
};

}
