#pragma once
// The per-user settings store: text values addressed by section and key in one INI file, read
// once. Saved values that differ from what this game last read or wrote gather in memory until
// Flush writes them over what the file holds then, whole or not at all: two games at once keep
// each other's changes.
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tk {

namespace ini {
struct Document;
}

class SettingsStore {
public:
    explicit SettingsStore(std::string path);
    ~SettingsStore();
    SettingsStore(SettingsStore&&) noexcept;
    SettingsStore& operator=(SettingsStore&&) noexcept;

    // The store of one application name: $XDG_CONFIG_HOME/<name>.ini (~/.config when unset) on
    // Linux, %APPDATA%\<name>.ini on Windows.
    static SettingsStore ForApplication(const std::string& appName);
    // Where that store lives, without reading it.
    static std::string PathFor(const std::string& appName);

    const std::string& Path() const { return path_; }
    std::string Get(const std::string& section, const std::string& key, const std::string& defaultValue) const;
    void Save(const std::string& section, const std::string& key, const std::string& value);
    // False when the file was not replaced; what was saved stays in memory and Get gives it.
    bool Flush();
    // What has been saved is a state the game would keep if it ended now. Where the program can
    // be stopped without its end ever running, that is written at once; elsewhere it waits for
    // the Flush at the end. False when a write was due and failed.
    bool Checkpoint();

private:
    std::optional<std::string> Known(const std::string& path) const;   // as this game last read or wrote it

    std::string path_;
    std::unique_ptr<ini::Document> read_;          // the file as this game first read it
    std::unique_ptr<ini::Document> view_;          // the file as last read
    std::map<std::string, std::string> saved_;     // saved since the last flush, by "section/key"
    std::map<std::string, std::string> written_;   // what this game's flushes changed, by "section/key"
};

}
