#pragma once
// What the store tests share: child processes of the real game and of the store writer, private
// config folders, and a look at a store file the way the game's own reader sees it.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace store_test {

using Clock = std::chrono::steady_clock;
using Entries = std::map<std::string, std::string>;   // "Section/Key" -> value

std::string GamePath();     // the built game
std::string WriterPath();   // the tests' own writer: ten entries saved and a flush

// A child process with its environment, its stdin on a pipe and its output in a file; its
// standard error goes there too unless a file of its own is given.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
          const std::string& outputFile, const std::string& errorFile = "");
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    int Pid() const { return pid_; }
    void Signal(int sig) const;
    void Send(const std::string& bytes);     // to its stdin
    bool WaitLine(const std::string& line, std::chrono::milliseconds timeout);   // in its output
    // Until its main thread is blocked waiting for events, as a program idle in its event loop is.
    bool WaitIdle(std::chrono::milliseconds timeout);
    // Its exit status (a signal number s as 128 + s), or nothing when it is still running.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    std::string Output() const;

private:
    int pid_ = -1;
    int stdin_ = -1;
    std::string outputFile_;
    std::optional<int> status_;
};

// A folder that is removed with everything below it; others may enter it (the nobody cases).
class Folder {
public:
    Folder();
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string ReadBytes(const std::string& file);
void WriteBytes(const std::string& file, const std::string& bytes);

// What the game's reader makes of a store file, and whether it parsed it without a fault.
struct Parsed {
    bool wellFormed = false;
    Entries entries;
};
Parsed ParseStore(const std::string& file);

// Blocks until some process has read the file and closed it again, as the game does on start.
class ReadWatch {
public:
    explicit ReadWatch(const std::string& folder);
    ~ReadWatch();
    ReadWatch(const ReadWatch&) = delete;
    ReadWatch& operator=(const ReadWatch&) = delete;
    bool WaitRead(const std::string& name, std::chrono::milliseconds timeout);

private:
    int fd_ = -1;
};

// Whether the process holds a whole-file lock now, as a store writer does while it writes.
bool HoldsFileLock(int pid);

// The environment the game runs in: offscreen unless a display is given, its own config folder,
// and its own scratch folder, so that what a killed writer leaves there goes with the test.
std::map<std::string, std::string> GameEnvironment(const std::string& configFolder, const std::string& scratchFolder,
                                                   const std::string& display = "");

// One close of the real game over `old` as its store: started on it, sent SIGTERM once it has
// read it and waits in its event loop, and killed with SIGKILL `killAfter` later when given.
struct GameClose {
    bool started = false;            // false: it never read its store or never got idle, and was killed
    std::optional<int> status;       // nothing when it did not end within the timeout
    std::chrono::microseconds closing{};   // from SIGTERM to its end
    std::string output;
};
GameClose CloseGame(const Folder& config, const std::string& old, std::optional<std::chrono::microseconds> killAfter,
                    std::chrono::milliseconds timeout);

// The ten entries SaveSettings writes, from the four settings and three records.
Entries GameEntries(int sizeX, int sizeY, int kolMines, int rang, const std::vector<std::pair<std::string, int>>& records);
// Every one of the ten entries equal to those given; extra entries are allowed.
bool HoldsAll(const Entries& file, const Entries& expected);

}
