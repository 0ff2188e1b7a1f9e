// The store's files on Windows, over the system calls in native/: %APPDATA%\<name>.ini, or
// $XDG_CONFIG_HOME/<name>.ini when that is set; a named mutex per store as the lock.
#include "toolkit/shared/StoreFiles.h"

#include "toolkit/windows/native/StoreFiles.h"

namespace tk::store_files {
namespace {
bool IsSeparator(char c) { return c == '\\' || c == '/'; }
}

std::string StorePath(const std::string& appName)
{
    std::string folder = native::store::ConfigFolder();
    if (folder.empty()) return {};
    if (!IsSeparator(folder.back())) folder += '\\';
    return folder + appName + ".ini";
}

std::string FolderOf(const std::string& path)
{
    size_t end = path.size();
    while (end > 0 && !IsSeparator(path[end - 1])) --end;
    while (end > 1 && IsSeparator(path[end - 1]) && path[end - 2] != ':') --end;
    return path.substr(0, end);
}

// A desktop game always gets to its end (a killed one keeps the old file): it writes there.
bool WrittenAtCheckpoints() { return false; }

ReadResult Read(const std::string& path, std::string& bytes)
{
    switch (native::store::ReadWholeFile(path, bytes)) {
    case native::store::ReadResult::Missing: return ReadResult::Missing;
    case native::store::ReadResult::Read: return ReadResult::Read;
    default: return ReadResult::Unreadable;
    }
}

// Links are not followed here: the store is the file at its path.
std::optional<std::string> WriteTarget(const std::string& path)
{
    if (path.empty() || native::store::ReadOnly(path)) return std::nullopt;
    return path;
}

bool MakeFolders(const std::string& folder) { return native::store::MakeFolders(folder); }

// Rights on Windows folders are lists, not bits: the copy's creation is the test.
bool FolderWritable(const std::string&) { return true; }

struct WriteLock::Impl {
    explicit Impl(const std::string& storePath) : lock(storePath) {}
    native::store::WriteLock lock;
};

WriteLock::WriteLock(const std::string& storePath) : impl_(std::make_unique<Impl>(storePath)) {}
WriteLock::~WriteLock() = default;
bool WriteLock::Opened() const { return impl_->lock.Opened(); }

bool ReplaceWhole(const std::string& path, const std::string& bytes)
{
    return native::store::ReplaceWhole(path, bytes);
}

}
