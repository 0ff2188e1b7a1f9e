#pragma once
// What the settings store needs of the file system; each backend provides it.
#include <memory>
#include <string>

namespace tk::store_files {

// The store of one application name: <config folder>/<name>.ini.
std::string StorePath(const std::string& appName);
std::string FolderOf(const std::string& path);

enum class ReadResult { Missing, Read, Unreadable };
ReadResult Read(const std::string& path, std::string& bytes);

// Creates the folder and those above it; true when it exists afterwards.
bool MakeFolders(const std::string& folder);
bool FolderWritable(const std::string& folder);

// A lock between processes over one store, held while it is replaced. The system drops it when
// its holder dies; a holder that is stuck is waited for a few seconds only.
class WriteLock {
public:
    explicit WriteLock(const std::string& storePath);
    ~WriteLock();
    bool Opened() const;
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Replaces the file whole: a flushed temporary file moved over it, or nothing at all.
bool ReplaceWhole(const std::string& path, const std::string& bytes);

}
