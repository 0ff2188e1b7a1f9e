/*
 * Finds the folder for settings, reads a store whole and replaces it whole. A write never touches
 * the old file's bytes: ReplaceWhole fills a copy beside it, flushes it, then moves it over the
 * store, and leftover copies are recognised by their names and age. WriteLock keeps processes from
 * replacing the same store at once, but ReplaceWhole does not take it, so the caller must hold one
 * around the call. Failures come back as return values, not exceptions.
 */
#include "toolkit/windows/native/StoreFiles.h"

#include "toolkit/windows/native/WideText.h"

#include <windows.h>
#include <shlobj.h>

#include <atomic>

using native::ui::Narrow;
using native::ui::Widen;

namespace native::store {
namespace {

// The first call gives the size with the terminating zero, the second the length without it: a
// value of 4 characters gives 5, then 4. Unset, empty, or grown between the calls all yield an
// empty string.
std::wstring Environment(const wchar_t* name)
{
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return {};
    std::wstring value(size, L'\0');
    const DWORD n = GetEnvironmentVariableW(name, value.data(), size);
    value.resize(n < size ? n : 0);
    return value;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// "C:\...", "\\server\..." or "\..." : a relative XDG_CONFIG_HOME is ignored, as on Linux.
bool IsAbsolute(const std::wstring& path)
{
    if (!path.empty() && IsSeparator(path[0])) return true;
    // The separator after the colon is required, since "C:settings" is relative to the drive's
    // current folder.
    return path.size() > 2 && path[1] == L':' && IsSeparator(path[2]);
}

// The copies a write moves over the store are <name>.new-<process>-<count>.
constexpr const wchar_t* kCopyMark = L".new-";
// A write takes milliseconds: a copy this old (in 100-ns units) is one a killed game left behind.
constexpr ULONGLONG kStale = 60ull * 10'000'000ull;

// Accepts digits, one dash, digits: "1234-0" passes, while "-0", "1234-" and "12-3-4" do not. This
// keeps the clean-up away from files that merely have a similar name.
bool IsCopySuffix(const std::wstring& suffix)
{
    const size_t dash = suffix.find(L'-');
    if (dash == 0 || dash == std::wstring::npos || dash + 1 == suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (i != dash && (suffix[i] < L'0' || suffix[i] > L'9')) return false;
    return true;
}

// Joins the two halves into one count of 100-ns units, so that times can be subtracted.
ULONGLONG Ticks(const FILETIME& t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

void RemoveStaleCopies(const std::wstring& target)
{
    // Ends just past the last separator, or at 0 for a bare file name, so folder keeps its
    // separator and can be joined directly to an entry.
    size_t slash = target.size();
    while (slash > 0 && !IsSeparator(target[slash - 1])) --slash;
    const std::wstring folder = target.substr(0, slash), name = target.substr(slash) + kCopyMark;
    FILETIME nowTime;
    GetSystemTimeAsFileTime(&nowTime);
    const ULONGLONG now = Ticks(nowTime);
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((target + kCopyMark + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring entry = found.cFileName;
            // The search ignores case and can match short file names too, so the long name is
            // compared again, exactly.
            if (entry.size() <= name.size() || entry.compare(0, name.size(), name) != 0) continue;
            if (!IsCopySuffix(entry.substr(name.size())) || (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
            if (now - Ticks(found.ftLastWriteTime) > kStale) DeleteFileW((folder + entry).c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    // Earlier versions locked a file beside the store; nothing uses it now.
    DeleteFileW((target + L".lock").c_str());
}

// One name per store, whatever the spelling of its path: case and separators do not count.
std::wstring MutexName(const std::string& storePath)
{
    std::wstring wide = Widen(storePath);
    std::wstring full(32768, L'\0');
    const DWORD n = GetFullPathNameW(wide.c_str(), DWORD(full.size()), full.data(), nullptr);
    // If the system cannot give the full path, the path as passed in is hashed instead.
    if (n > 0 && n < full.size()) wide = full.substr(0, n);
    CharLowerBuffW(wide.data(), DWORD(wide.size()));
    // The path is hashed because a mutex name may hold no backslash after its prefix and is
    // limited in length.
    unsigned long long hash = 14695981039346656037ull;
    for (wchar_t c : wide) {
        hash ^= (c == L'/' ? L'\\' : c);
        hash *= 1099511628211ull;
    }
    wchar_t hex[17];
    // Filled from the last digit back, four bits at a time: 64 bits make 16 digits.
    for (int i = 15; i >= 0; --i, hash >>= 4) hex[i] = L"0123456789abcdef"[hash & 15];
    hex[16] = 0;
    return std::wstring(L"Local\\settings-store-") + hex;
}

}

namespace {
// Asked only without APPDATA, which the system sets for every program: the shell's libraries,
// and all they bring, stay out of a normal start.
std::string KnownAppDataFolder()
{
    using Known = HRESULT(WINAPI*)(REFKNOWNFOLDERID, DWORD, HANDLE, PWSTR*);
    using Free = void(WINAPI*)(LPVOID);
    HMODULE shell = LoadLibraryW(L"shell32.dll");
    HMODULE com = LoadLibraryW(L"ole32.dll");
    const auto known = shell ? reinterpret_cast<Known>(reinterpret_cast<void*>(GetProcAddress(shell, "SHGetKnownFolderPath"))) : nullptr;
    const auto free = com ? reinterpret_cast<Free>(reinterpret_cast<void*>(GetProcAddress(com, "CoTaskMemFree"))) : nullptr;
    PWSTR path = nullptr;
    std::string folder;
    if (known && known(FOLDERID_RoamingAppData, 0, nullptr, &path) == S_OK) folder = Narrow(path);
    // The shell allocates the path and the caller must free it, even when the call failed; freeing
    // null does nothing.
    if (free) free(path);
    return folder;
}
}

std::string ConfigFolder()
{
    const std::wstring xdg = Environment(L"XDG_CONFIG_HOME");
    if (IsAbsolute(xdg)) return Narrow(xdg);
    const std::wstring appData = Environment(L"APPDATA");
    if (!appData.empty()) return Narrow(appData);
    return KnownAppDataFolder();
}

bool ReadOnly(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

ReadResult ReadWholeFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    const std::wstring wide = Widen(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        // Only these two errors mean that there is no file; a denied or failed lookup must not
        // pass for an absent store.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadResult::Missing
                                                                              : ReadResult::Unreadable;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return ReadResult::Unreadable;
    // Full sharing, so that reading does not stop another process from writing, renaming or
    // deleting the file meanwhile.
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return ReadResult::Unreadable;
    bool ok = true;
    char buffer[64 * 1024];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &read, nullptr)) {
            ok = false;
            break;
        }
        // A successful read of zero bytes marks the end of the file.
        if (read == 0) break;
        bytes.append(buffer, read);
    }
    CloseHandle(file);
    // A read that broke off halfway hands out nothing rather than the first part.
    if (!ok) bytes.clear();
    return ok ? ReadResult::Read : ReadResult::Unreadable;
}

bool MakeFolders(const std::string& folder)
{
    // Each prefix that ends before a separator is created in turn, then the whole: "C:\a\b" skips
    // "C:", then makes "C:\a" and "C:\a\b".
    for (size_t i = 1; i <= folder.size(); ++i) {
        if (i < folder.size() && !IsSeparator(folder[i])) continue;
        const std::string part = folder.substr(0, i);
        if (part.size() == 2 && part[1] == ':') continue;   // a drive
        // Comes from a doubled or trailing separator; the same folder without it was handled
        // already.
        if (part.size() > 1 && IsSeparator(part.back())) continue;
        // The result is ignored because the call also fails for folders that exist; the check
        // after the loop decides.
        CreateDirectoryW(Widen(part).c_str(), nullptr);
    }
    const DWORD attributes = GetFileAttributesW(Widen(folder).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

WriteLock::WriteLock(const std::string& storePath)
{
    // Created without owning it; the wait below takes it. On failure handle_ stays null and
    // Opened() is false, whereas after a timed-out wait Opened() is still true.
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, MutexName(storePath).c_str());
    if (!mutex) return;
    handle_ = mutex;
    // A writer holds it for milliseconds; one that is stuck must not hang this game's close, and
    // the move below keeps the file whole even without the lock. A holder that died hands it on.
    const DWORD waited = WaitForSingleObject(mutex, 5000);
    held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
}

WriteLock::~WriteLock()
{
    if (!handle_) return;
    // Only the owning thread may release a mutex, so the lock must be destroyed on the thread that
    // made it, and one that was never obtained is only closed.
    if (held_) ReleaseMutex(handle_);
    CloseHandle(handle_);
}

bool ReplaceWhole(const std::string& path, const std::string& bytes)
{
    static std::atomic<unsigned> counter{0};
    const std::wstring target = Widen(path);
    RemoveStaleCopies(target);
    // Process number and counter keep the names of concurrent writers apart, and CREATE_NEW
    // refuses a name already in use.
    const std::wstring temporary =
        target + kCopyMark + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++);
    const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size();) {
        DWORD written = 0;
        // WriteFile takes a 32-bit count, so large data goes in pieces of at most 1 GiB.
        const DWORD chunk = DWORD(bytes.size() - done < (1u << 30) ? bytes.size() - done : (1u << 30));
        ok = WriteFile(file, bytes.data() + done, chunk, &written, nullptr) && written > 0;
        done += written;
    }
    // Flushed before the move, so that the store's name does not come to stand for data still
    // waiting in the cache.
    ok = ok && FlushFileBuffers(file);
    CloseHandle(file);
    // The old file's hidden or system attribute stays with the store.
    const DWORD old = GetFileAttributesW(target.c_str());
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (ok && old != INVALID_FILE_ATTRIBUTES && (old & kept)) SetFileAttributesW(temporary.c_str(), old & kept);
    // Another program (a virus scanner, a backup) may hold the old file for a moment.
    for (int tries = 0; ok && tries < 50; ++tries) {
        if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) break;
        const DWORD error = GetLastError();
        // Other errors give up at once. These two are retried up to 50 attempts with 49 pauses of
        // 20 ms, about one second in all.
        ok = (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) && tries + 1 < 50;
        if (ok) Sleep(20);
    }
    if (!ok) DeleteFileW(temporary.c_str());
    return ok;
}

}
