// The settings store.
//
// A flush takes a lock that the system drops when its holder dies (a killed writer must never
// hang the next game), reads the file as it is now, renders this game's changes over it, and
// moves a flushed copy over the file, so the file is always whole.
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

using Values = std::map<std::string, std::string>;

std::string KeyPath(const std::string& section, const std::string& key) { return section + '/' + key; }

// Nothing is said when the store cannot be written: the game goes on with what it has. A file
// that exists but cannot be read is left alone rather than replaced by one that lost what it held.
bool Write(const std::string& path, const Values& saved, const Values& changed)
{
    const std::optional<std::string> target = files::WriteTarget(path);
    if (!target) return false;
    const std::string folder = files::FolderOf(*target);
    if (!files::MakeFolders(folder)) return false;
    std::string current;
    if (files::Read(*target, current) == files::ReadResult::Unreadable || !files::FolderWritable(folder)) return false;
    const files::WriteLock lock(*target);
    if (!lock.Opened()) return false;
    // Again under the lock: another game may have replaced it since, and what it wrote stays
    // wherever this game changed nothing. A damaged file is not carried over: all is written.
    if (files::Read(*target, current) == files::ReadResult::Unreadable) return false;
    const ini::Document now = ini::Parse(current);
    return files::ReplaceWhole(*target, ini::Render(now, now.wellFormed ? changed : saved));
}

}

SettingsStore::SettingsStore(std::string path)
    : path_(std::move(path)), read_(ReadView(path_)), view_(std::make_unique<ini::Document>(*read_))
{
}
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
    // A value saved as this game last knew it is no change: another game's value for it is kept,
    // even one written since this game's last flush.
    Values changed;
    for (const auto& [path, value] : saved_)
        if (Known(path) != value) changed.emplace(path, value);
    if (saved_.empty() || (changed.empty() && view_->wellFormed)) return true;
    if (!Write(path_, saved_, changed)) return false;
    for (auto& [path, value] : changed) written_[path] = std::move(value);
    saved_.clear();
    view_ = ReadView(path_);
    return true;
}

bool SettingsStore::Checkpoint() { return files::WrittenAtCheckpoints() ? Flush() : true; }

std::optional<std::string> SettingsStore::Known(const std::string& path) const
{
    if (const auto written = written_.find(path); written != written_.end()) return written->second;
    return ini::Value(*read_, path);
}

}
