#pragma once
// What the settings store needs of the file system; each backend provides it.
#include <memory>
#include <optional>
#include <string>

namespace tk::store_files {

// The store of one application name: <config folder>/<name>.ini; empty when there is no
// config folder to be found.
std::string StorePath(const std::string& appName);
std::string FolderOf(const std::string& path);

// Whether the store is written at each of the game's checkpoints, not only at its end: where
// the program can be stopped without its end ever running.
bool WrittenAtCheckpoints();

enum class ReadResult { Missing, Read, Unreadable };
ReadResult Read(const std::string& path, std::string& bytes);

// The file a write replaces: the store, or the regular file its link leads to; nothing when
// the store is not to be written (a link to anything else, a read-only file).
std::optional<std::string> WriteTarget(const std::string& path);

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

// Replaces the file whole: a flushed copy with the old file's permissions moved over it, or
// nothing at all. Copies that killed writers left beside it long ago go first.
bool ReplaceWhole(const std::string& path, const std::string& bytes);

}
