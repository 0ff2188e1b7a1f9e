// The store's "files" in the page: the store is one text in localStorage under its name, written
// whole by one call. The program's own files (pictures, sounds) come packed beside it and are
// read by their path from "/".
#include "toolkit/shared/StoreFiles.h"

#include "toolkit/web/PageCalls.h"

#include <cstdlib>

namespace tk::store_files {

std::string StorePath(const std::string& appName) { return appName + ".ini"; }

std::string FolderOf(const std::string&) { return {}; }

// A closed tab may never run the page's last events.
bool WrittenAtCheckpoints() { return true; }

namespace {
ReadResult ReadPacked(const std::string& path, std::string& bytes)
{
    const char* name = path.c_str() + 1;
    const int size = zk_packed_size(name);
    if (size < 0) return ReadResult::Missing;
    bytes.resize(size_t(size));
    zk_packed_copy(name, reinterpret_cast<uint8_t*>(bytes.data()));
    return ReadResult::Read;
}
}

ReadResult Read(const std::string& path, std::string& bytes)
{
    bytes.clear();
    if (!path.empty() && path[0] == '/') return ReadPacked(path, bytes);
    int found = 0;
    char* text = zk_store_read(path.c_str(), &found);
    if (found < 0) return ReadResult::Unreadable;
    if (!text) return ReadResult::Missing;
    bytes = text;
    std::free(text);
    return ReadResult::Read;
}

// A key has no links to follow: the store is written under its own name.
std::optional<std::string> WriteTarget(const std::string& path) { return path; }

bool MakeFolders(const std::string&) { return zk_store_usable() != 0; }
bool FolderWritable(const std::string&) { return zk_store_usable() != 0; }

// A page's script runs alone in its tab, and a write is one call: nothing to wait for.
struct WriteLock::Impl {};
WriteLock::WriteLock(const std::string&) : impl_(std::make_unique<Impl>()) {}
WriteLock::~WriteLock() = default;
bool WriteLock::Opened() const { return true; }

bool ReplaceWhole(const std::string& path, const std::string& bytes)
{
    return zk_store_write(path.c_str(), bytes.c_str()) != 0;
}

}
