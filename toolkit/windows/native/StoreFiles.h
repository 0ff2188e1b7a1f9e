#pragma once
// The file operations of the settings store, in UTF-8 paths.
#include <string>

namespace native::store {

// $XDG_CONFIG_HOME when it is an absolute path, otherwise the roaming application-data folder
// (%APPDATA%).
std::string ConfigFolder();

// Whether the file exists with the read-only attribute.
bool ReadOnly(const std::string& path);

enum class ReadResult { Missing, Read, Unreadable };
ReadResult ReadWholeFile(const std::string& path, std::string& bytes);

// Creates the folder and the ones above it; true when it exists afterwards.
bool MakeFolders(const std::string& folder);

// A lock between processes over one store, held while the store is replaced: a named mutex,
// which leaves no file behind and which the system hands on when its holder dies.
class WriteLock {
public:
    explicit WriteLock(const std::string& storePath);
    ~WriteLock();
    bool Opened() const { return handle_ != nullptr; }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    void* handle_ = nullptr;
    bool held_ = false;
};

// Replaces the file whole: a flushed copy with the old file's attributes moved over it, or
// nothing at all. Copies that killed writers left beside it long ago go first.
bool ReplaceWhole(const std::string& path, const std::string& bytes);

}
