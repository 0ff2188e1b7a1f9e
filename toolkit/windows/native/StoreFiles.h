#pragma once
// The file operations of the settings store, in UTF-8 paths.
#include <string>

namespace native::store {

// $XDG_CONFIG_HOME when it is set, otherwise the roaming application-data folder (%APPDATA%).
std::string ConfigFolder();

enum class ReadResult { Missing, Read, Unreadable };
ReadResult ReadWholeFile(const std::string& path, std::string& bytes);

// Creates the folder and the ones above it; true when it exists afterwards.
bool MakeFolders(const std::string& folder);

// A lock between processes over one store, held while the store is replaced; the system drops
// it when its holder dies.
class WriteLock {
public:
    explicit WriteLock(const std::string& lockPath);
    ~WriteLock();
    bool Opened() const { return handle_ != nullptr; }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    void* handle_ = nullptr;
};

// Replaces the file whole: a flushed temporary file moved over it, or nothing at all.
bool ReplaceWhole(const std::string& path, const std::string& bytes);

}
