#pragma once
// Child processes and open files, for the store tests under Wine.
#include <cstdint>
#include <string>

namespace test_native {

class ChildProcess {
public:
    // program: a UTF-8 path; arguments are passed as they are (no blanks in them).
    ChildProcess(const std::string& program, const std::string& arguments);
    ~ChildProcess();
    bool Started() const { return process_ != nullptr; }
    void Kill();        // at once, as a crash or a power cut would end it
    int Wait();         // its exit status
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

private:
    void* process_ = nullptr;
};

// The system's number for a file (0 when it cannot be opened): a new file, a new number.
uint64_t FileIdentity(const std::string& path);

// A file held open for reading, as another program might hold the store.
class OpenFile {
public:
    explicit OpenFile(const std::string& path);
    ~OpenFile();
    bool Opened() const { return handle_ != nullptr; }
    std::string ReadAll();   // from its start
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

private:
    friend uint64_t FileIdentity(const std::string& path);
    void* handle_ = nullptr;
};

// The running test program's own file.
std::string OwnProgram();
void SleepMilliseconds(int ms);

}
