/*
 * Starts child processes and holds files open through Win32 handles, widening UTF-8 paths on the
 * way. A constructor that fails leaves its handle null and the other methods test for that, so
 * callers ask Started() or Opened(). The destructors close what was opened, after ending a child
 * that still runs.
 */
#include "native/TestProcesses.h"

#include "toolkit/windows/native/ProgramFile.h"
#include "toolkit/windows/native/WideText.h"

#include <windows.h>

namespace test_native {
using native::ui::Widen;

ChildProcess::ChildProcess(const std::string& program, const std::string& arguments)
{
    // The quotes keep a program path with blanks in one piece. CreateProcessW may write into the
    // command line, so it needs this string's own buffer.
    std::wstring command = L"\"" + Widen(program) + L"\" " + Widen(arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) return;
    CloseHandle(info.hThread);
    process_ = info.hProcess;
}

ChildProcess::~ChildProcess()
{
    if (!process_) return;
    Kill();
    CloseHandle(process_);
}

void ChildProcess::Kill()
{
    // TerminateProcess only begins the end; the wait after it makes sure the child is gone on
    // return.
    if (process_) TerminateProcess(process_, 99);
    Wait();
}

int ChildProcess::Wait()
{
    if (!process_) return -1;
    WaitForSingleObject(process_, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return int(code);
}

OpenFile::OpenFile(const std::string& path)
{
    const HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A failed open gives INVALID_HANDLE_VALUE, which is not null, so it must not reach handle_.
    if (file != INVALID_HANDLE_VALUE) handle_ = file;
}

OpenFile::~OpenFile()
{
    if (handle_) CloseHandle(handle_);
}

std::string OpenFile::ReadAll()
{
    std::string bytes;
    if (!handle_) return bytes;
    SetFilePointer(handle_, 0, nullptr, FILE_BEGIN);
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(handle_, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    return bytes;
}

uint64_t FileIdentity(const std::string& path)
{
    OpenFile file(path);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file.Opened() || !GetFileInformationByHandle(file.handle_, &info)) return 0;
    // Joins the two halves: high 1 and low 2 give 0x100000002.
    return uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
}

std::string OwnProgram() { return native::program::ExecutableFile(); }

void SleepMilliseconds(int ms) { Sleep(DWORD(ms)); }

}
