// The settings store.
//
// A flush takes a lock that the system drops when its holder dies (a lock file left behind by a
// killed writer must never hang the next game), reads the file as it is now, renders the merged
// entries, and moves a flushed copy over the file, so the file is always whole.
#include "toolkit/SettingsStore.h"

#include "toolkit/shared/IniText.h"
#include "toolkit/shared/StoreFiles.h"

namespace files = tk::store_files;

namespace tk {
namespace {

// A file that cannot be read reads as empty: the game starts with its defaults.
std::unique_ptr<ini::Document> ReadView(const std::string& path)
{
    std::string bytes;
    if (files::Read(path, bytes) != files::ReadResult::Read) bytes.clear();
    return std::make_unique<ini::Document>(ini::Parse(bytes));
}

std::string KeyPath(const std::string& section, const std::string& key) { return section + '/' + key; }

// Nothing is said when the store cannot be written: the game goes on with what it has. A file
// that exists but cannot be read is left alone rather than replaced by one that lost what it held.
bool Write(const std::string& path, const std::map<std::string, std::string>& saved)
{
    const std::string folder = files::FolderOf(path);
    if (!files::MakeFolders(folder)) return false;
    // Nothing is left beside a store that will not be replaced, not even the lock.
    std::string current;
    if (files::Read(path, current) == files::ReadResult::Unreadable || !files::FolderWritable(folder)) return false;
    const files::WriteLock lock(path);
    if (!lock.Opened()) return false;
    // Again under the lock: another game may have replaced it since.
    if (files::Read(path, current) == files::ReadResult::Unreadable) return false;
    return files::ReplaceWhole(path, ini::Render(ini::Parse(current), saved));
}

}

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)), view_(ReadView(path_)) {}
SettingsStore::~SettingsStore() = default;
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;

SettingsStore SettingsStore::ForApplication(const std::string& appName) { return SettingsStore(PathFor(appName)); }

std::string SettingsStore::PathFor(const std::string& appName) { return files::StorePath(appName); }

std::string SettingsStore::Get(const std::string& section, const std::string& key, const std::string& defaultValue) const
{
    const std::string path = KeyPath(section, key);
    if (const auto saved = saved_.find(path); saved != saved_.end()) return saved->second;
    return ini::Value(*view_, path).value_or(defaultValue);
}

void SettingsStore::Save(const std::string& section, const std::string& key, const std::string& value)
{
    saved_[KeyPath(section, key)] = value;
}

bool SettingsStore::Flush()
{
    if (saved_.empty()) return true;
    if (!Write(path_, saved_)) return false;
    saved_.clear();
    view_ = ReadView(path_);
    return true;
}

}
