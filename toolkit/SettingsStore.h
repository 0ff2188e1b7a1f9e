#pragma once
// The per-user settings store: text values addressed by section and key in one INI file, read
// once. Saved values that differ from what was read gather in memory until Flush writes them
// over what the file holds then, whole or not at all: two games at once keep each other's
// changes.
#include <map>
#include <memory>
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

private:
    std::string path_;
    std::unique_ptr<ini::Document> view_;        // the file as read
    std::map<std::string, std::string> saved_;   // changed since the file was read, by "section/key"
};

}
