#include "toolkit/windows/native/StoreFiles.h"

#include "toolkit/windows/native/WideText.h"

#include <windows.h>
#include <shlobj.h>

#include <atomic>

using native::ui::Narrow;
using native::ui::Widen;

namespace native::store {
namespace {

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

}

std::string ConfigFolder()
{
    const std::wstring xdg = Environment(L"XDG_CONFIG_HOME");
    if (!xdg.empty()) return Narrow(xdg);
    const std::wstring appData = Environment(L"APPDATA");
    if (!appData.empty()) return Narrow(appData);
    PWSTR known = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &known) == S_OK) folder = Narrow(known);
    CoTaskMemFree(known);
    return folder;
}

ReadResult ReadWholeFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    const std::wstring wide = Widen(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadResult::Missing
                                                                              : ReadResult::Unreadable;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return ReadResult::Unreadable;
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
        if (read == 0) break;
        bytes.append(buffer, read);
    }
    CloseHandle(file);
    if (!ok) bytes.clear();
    return ok ? ReadResult::Read : ReadResult::Unreadable;
}

bool MakeFolders(const std::string& folder)
{
    for (size_t i = 1; i <= folder.size(); ++i) {
        if (i < folder.size() && !IsSeparator(folder[i])) continue;
        const std::string part = folder.substr(0, i);
        if (part.size() == 2 && part[1] == ':') continue;   // a drive
        if (part.size() > 1 && IsSeparator(part.back())) continue;
        CreateDirectoryW(Widen(part).c_str(), nullptr);
    }
    const DWORD attributes = GetFileAttributesW(Widen(folder).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

WriteLock::WriteLock(const std::string& lockPath)
{
    const HANDLE file = CreateFileW(Widen(lockPath).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    // A writer holds it for milliseconds; one that is stuck must not hang this game's close, and
    // the move below keeps the file whole even without the lock.
    for (int tries = 0; tries < 500; ++tries) {
        OVERLAPPED at{};
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) break;
        Sleep(10);
    }
    handle_ = file;
}

WriteLock::~WriteLock()
{
    if (handle_) CloseHandle(handle_);   // closing releases the lock
}

bool ReplaceWhole(const std::string& path, const std::string& bytes)
{
    static std::atomic<unsigned> counter{0};
    const std::wstring target = Widen(path);
    const std::wstring temporary =
        target + L".new-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(counter++);
    const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                    nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size();) {
        DWORD written = 0;
        const DWORD chunk = DWORD(bytes.size() - done < (1u << 30) ? bytes.size() - done : (1u << 30));
        ok = WriteFile(file, bytes.data() + done, chunk, &written, nullptr) && written > 0;
        done += written;
    }
    ok = ok && FlushFileBuffers(file);
    CloseHandle(file);
    // Another program (a virus scanner, a backup) may hold the old file for a moment.
    for (int tries = 0; ok && tries < 50; ++tries) {
        if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) break;
        const DWORD error = GetLastError();
        ok = (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) && tries + 1 < 50;
        if (ok) Sleep(20);
    }
    if (!ok) DeleteFileW(temporary.c_str());
    return ok;
}

}
