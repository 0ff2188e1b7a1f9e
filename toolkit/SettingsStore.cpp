// The settings store: one INI file per application name, read once and kept for the life of the
// process; saved values gather in memory until a flush writes the file.
//
// A flush takes a lock that the system drops when its holder dies (a lock file left behind by a
// killed writer must never hang the next game), reads the file as it is now, renders the merged
// entries, and moves a flushed copy over the file, so the file is always whole.
#include "toolkit/SettingsStore.h"

#include "toolkit/IniText.h"
#include "toolkit/StoreFiles.h"
#include "toolkit/TestingHooks.h"

#include <map>
#include <memory>

namespace files = tk::store_files;

namespace {

struct StoreFile {
    std::string path;
    std::unique_ptr<tk::ini::Document> view;   // the file as read
    std::map<std::string, std::string> saved;  // saved since the last flush, by "section/key"
};

std::map<std::string, StoreFile>& Cache()
{
    static std::map<std::string, StoreFile> cache;
    return cache;
}

// A file that cannot be read reads as empty: the game starts with its defaults.
std::unique_ptr<tk::ini::Document> ReadView(const std::string& path)
{
    std::string bytes;
    if (files::Read(path, bytes) != files::ReadResult::Read) bytes.clear();
    return std::make_unique<tk::ini::Document>(tk::ini::Parse(bytes));
}

StoreFile& Store(const std::string& appName)
{
    StoreFile& store = Cache()[appName];
    if (!store.view) {
        store.path = files::StorePath(appName);
        store.view = ReadView(store.path);
    }
    return store;
}

std::string KeyPath(const std::string& section, const std::string& key) { return section + '/' + key; }

// Nothing is said when the store cannot be written: the game goes on with what it has. A file
// that exists but cannot be read is left alone rather than replaced by one that lost what it held.
bool Write(StoreFile& store)
{
    if (store.saved.empty()) return true;
    const std::string folder = files::FolderOf(store.path);
    if (!files::MakeFolders(folder)) return false;
    // Nothing is left beside a store that will not be replaced, not even the lock.
    std::string current;
    if (files::Read(store.path, current) == files::ReadResult::Unreadable || !files::FolderWritable(folder))
        return false;
    const files::WriteLock lock(store.path);
    if (!lock.Opened()) return false;
    // Again under the lock: another game may have replaced it since.
    if (files::Read(store.path, current) == files::ReadResult::Unreadable) return false;
    return files::ReplaceWhole(store.path, tk::ini::Render(tk::ini::Parse(current), store.saved));
}

}

std::string GetSetting(const std::string& appName, const std::string& section, const std::string& key,
                       const std::string& defaultValue)
{
    StoreFile& store = Store(appName);
    const std::string path = KeyPath(section, key);
    if (const auto saved = store.saved.find(path); saved != store.saved.end()) return saved->second;
    return tk::ini::Value(*store.view, path).value_or(defaultValue);
}

void SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
                 const std::string& value)
{
    Store(appName).saved[KeyPath(section, key)] = value;
}

namespace tk {

void FlushSettings()
{
    for (auto& [name, store] : Cache()) {
        if (!Write(store)) continue;   // kept in memory: GetSetting still gives what was saved
        store.saved.clear();
        store.view = ReadView(store.path);
    }
}

namespace hooks {
void ResetSettingsCache()
{
    // What was saved and not yet flushed is written first, so nothing saved is lost here.
    FlushSettings();
    Cache().clear();
}
}

}
