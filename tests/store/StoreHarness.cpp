/*
 * Starts child processes, feeds them and waits for them, and examines what they leave in a store
 * file. CloseGame ties the parts together: it lays down a store, watches its folder, starts the
 * game through Child with the environment from GameEnvironment, and signals it once the store was
 * read and the game is idle. Progress is found by polling against a steady-clock deadline: the
 * output file, /proc, inotify and waitpid. Child keeps the exit status after the first successful
 * wait, and its other methods go by that. ParseStore, GameEntries and HoldsAll then compare a
 * store's content with what was expected.
 */
#include "StoreHarness.h"

#include "settings/NumberTexts.h"

#include <QSettings>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace store_test {

namespace fs = std::filesystem;

std::string GamePath() { return ZOLDAN_GAME; }
std::string WriterPath() { return ZOLDAN_STORE_WRITER; }

Child::Child(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
             const std::string& outputFile, const std::string& errorFile)
    : outputFile_(outputFile)
{
    // The child inherits this process's environment with the given variables laid over it; the map
    // lets a later value replace an earlier one. Entries split at the first "=", so "A=b=c" gives
    // "A" and "b=c".
    std::map<std::string, std::string> merged;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const size_t eq = entry.find('=');
        if (eq != std::string::npos) merged[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [key, value] : env) merged[key] = value;
    std::vector<std::string> envText;
    for (const auto& [key, value] : merged) envText.push_back(key + "=" + value);
    // These point into the strings of envText and argText, so both vectors must be complete before
    // data() is taken and stay unchanged until the spawn: growing them could move the strings.
    std::vector<char*> envp, args;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argText = argv;
    for (auto& a : argText) args.push_back(a.data());
    args.push_back(nullptr);

    int in[2];
    // Close-on-exec keeps the write end out of the child; if it held a copy, it would never see
    // the end of its own stdin. The dup2 actions below make copies without that flag.
    if (pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) throw std::runtime_error("cannot create " + outputFile);
    // Sharing one descriptor also shares its file offset, so output and errors follow each other
    // instead of overwriting.
    const int err = errorFile.empty() ? out : open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (err < 0) throw std::runtime_error("cannot create " + errorFile);
    // Spawned, not forked: a fork copies the page tables of the whole test, and a sanitized
    // test maps so much that hundreds of rounds spent most of their time there.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    posix_spawn_file_actions_adddup2(&actions, err, 2);
    // The program is started by its path, without a search of PATH. Failure comes back as an error
    // number, kept until the descriptors are closed.
    const int spawned = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out);
    // Without an error file both names hold the same descriptor, which must be closed just once.
    if (err != out) close(err);
    stdin_ = in[1];
    if (spawned != 0) throw std::runtime_error("cannot start " + argv[0]);
}

Child::~Child()
{
    // The child gets end of input first; if no status has been recorded it is then killed and
    // waited for, so that it does not linger as a zombie.
    if (stdin_ >= 0) close(stdin_);
    if (!status_) {
        kill(pid_, SIGKILL);
        Wait(std::chrono::seconds(10));
    }
}

void Child::Signal(int sig) const
{
    // After a recorded status the process is reaped and its number may belong to another, so
    // nothing is sent.
    if (!status_) kill(pid_, sig);
}

void Child::Send(const std::string& bytes)
{
    // One byte is enough to release a store writer started with "wait".
    const ssize_t n = write(stdin_, bytes.data(), bytes.size());
    (void)n;
}

bool Child::WaitLine(const std::string& line, std::chrono::milliseconds timeout)
{
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        // The newline is part of the search, so a line still being written does not count.
        if (Output().find(line + "\n") != std::string::npos) return true;
        // The child may have written the line between the look above and its end, hence a second
        // look.
        if (Wait(std::chrono::milliseconds(0))) return Output().find(line + "\n") != std::string::npos;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

namespace {
// Whether the process's main thread is blocked in a poll for events ("running" is none).
bool BlockedInPoll(int pid)
{
    // The first field is the number of the system call the thread is blocked in. "running", or the
    // empty text of an unreadable file, fails to parse as a number and counts as not idle.
    std::istringstream fields(ReadBytes("/proc/" + std::to_string(pid) + "/syscall"));
    long number = -1;
    if (!(fields >> number)) return false;
#ifdef SYS_poll
    if (number == SYS_poll) return true;
#endif
    return number == SYS_ppoll;
}
}

bool Child::WaitIdle(std::chrono::milliseconds timeout)
{
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        // This is a momentary look, and a poll during start-up would count too. CloseGame
        // therefore waits for the store to be read first.
        if (BlockedInPoll(pid_)) return true;
        if (Wait(std::chrono::milliseconds(0))) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

std::optional<int> Child::Wait(std::chrono::milliseconds timeout)
{
    const auto end = Clock::now() + timeout;
    while (!status_) {
        int raw = 0;
        // A process can be reaped once; later calls must answer from status_.
        const pid_t done = waitpid(pid_, &raw, WNOHANG);
        if (done == pid_) {
            // An exit with 3 gives 3, an end by SIGKILL (9) gives 137, by SIGTERM (15) 143.
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            break;
        }
        if (done < 0 && errno != EINTR) break;
        // Tested after waitpid, so a timeout of zero still takes one look, as WaitLine and
        // WaitIdle need.
        if (Clock::now() >= end) break;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return status_;
}

// Reading from a file means the child cannot block on a full pipe while nobody reads.
std::string Child::Output() const { return ReadBytes(outputFile_); }

Folder::Folder()
{
    std::string pattern = (fs::temp_directory_path() / "zoldan-store-XXXXXX").string();
    // The X's are replaced in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    path_ = pattern;
    chmod(path_.c_str(), 0755);
}

Folder::~Folder()
{
    // The cases make folders read-only and files unreadable: open them up before removing.
    std::error_code ignored;
    // An entry's mode is changed before the iterator advances, and so before it descends into that
    // entry.
    for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored))
        chmod(it->path().c_str(), 0755);
    chmod(path_.c_str(), 0755);
    fs::remove_all(path_, ignored);
}

std::string ReadBytes(const std::string& file)
{
    // A file that cannot be opened yields an empty string. Reading up to the end, not by size,
    // matters for /proc, whose files report a size of zero.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteBytes(const std::string& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file);
}

Parsed ParseStore(const std::string& file)
{
    Parsed parsed;
    // A missing store yields no entries and counts as not well formed.
    if (!fs::is_regular_file(file)) return parsed;
    // The file is copied first: QSettings keeps what it parsed per path, and each look must be new.
    Folder scratch;
    const std::string copy = scratch / "look.ini";
    WriteBytes(copy, ReadBytes(file));
    // Declared after the scratch folder, so it is destroyed before the folder is removed.
    QSettings settings(QString::fromStdString(copy), QSettings::IniFormat);
    // Sections are parsed when first used: the status tells of their faults only after that.
    const QStringList keys = settings.allKeys();
    parsed.wellFormed = settings.status() == QSettings::NoError;
    for (const QString& key : keys) {
        const QVariant value = settings.value(key);
        // QSettings turns an unquoted value with commas into a list; "a, b" becomes two items and
        // is joined again to "a, b".
        const QString text = value.typeId() == QMetaType::QStringList ? value.toStringList().join(", ") : value.toString();
        parsed.entries[key.toStdString()] = text.toStdString();
    }
    return parsed;
}

ReadWatch::ReadWatch(const std::string& folder)
{
    // Non-blocking, so that WaitRead can keep to its deadline.
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // The event is the closing of a descriptor opened without write access. Watching the folder
    // makes events carry file names. Events queue from here on, so the watch must exist before the
    // reader starts.
    if (fd_ < 0 || inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_NOWRITE) < 0)
        throw std::runtime_error("inotify on " + folder);
}

ReadWatch::~ReadWatch()
{
    if (fd_ >= 0) close(fd_);
}

bool ReadWatch::WaitRead(const std::string& name, std::chrono::milliseconds timeout)
{
    const auto end = Clock::now() + timeout;
    alignas(inotify_event) char buffer[4096];
    while (Clock::now() < end) {
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // The name is padded with zero bytes, where the comparison stops; len is zero for
            // events of the folder itself.
            if (event->len && name == event->name) return true;
            // Records vary in length: for "zoldan.ini" the 16-byte header is followed by 16 bytes
            // of padded name, a step of 32.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
        if (n <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

GameClose CloseGame(const Folder& config, const std::string& old, std::optional<std::chrono::microseconds> killAfter,
                    std::chrono::milliseconds timeout)
{
    WriteBytes(config / "next.ini", old);
    std::filesystem::rename(config / "next.ini", config / "zoldan.ini");   // leftovers of earlier rounds stay beside it
    ReadWatch watch(config.Path());
    Child game({GamePath()}, GameEnvironment(config.Path(), config / "scratch"), config / "out");
    GameClose close;
    // Idle in its event loop first, so that the close is all that the kill moments spread over.
    close.started = watch.WaitRead("zoldan.ini", timeout) && game.WaitIdle(timeout);
    if (!close.started) {
        // Waiting after the kill makes the output final before it is read.
        game.Signal(SIGKILL);
        game.Wait(timeout);
        close.output = game.Output();
        return close;
    }
    const auto start = Clock::now();
    game.Signal(SIGTERM);
    if (killAfter) {
        std::this_thread::sleep_for(*killAfter);
        // If the game has already ended it is not yet reaped, so its number is still its own and
        // the kill changes nothing: status shows its own exit, not 137.
        game.Signal(SIGKILL);
    }
    close.status = game.Wait(timeout);
    close.closing = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    close.output = game.Output();
    return close;
}

bool HoldsFileLock(int pid)
{
    // Lines like "1: FLOCK  ADVISORY  WRITE 4242 00:2e:1234 0 EOF"; waiters are marked "->".
    std::istringstream locks(ReadBytes("/proc/locks"));
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access;
        int owner = 0;
        // A waiter's line has "->" where the kind is expected, which shifts the fields: owner
        // would be read from "WRITE" and fails. POSIX locks drop out by their kind.
        if (fields >> number >> kind >> mode >> access >> owner && kind == "FLOCK" && owner == pid) return true;
    }
    return false;
}

std::map<std::string, std::string> GameEnvironment(const std::string& configFolder, const std::string& scratchFolder,
                                                   const std::string& display)
{
    fs::create_directories(scratchFolder);
    // Child lays these over the inherited variables, so anything not named here passes through.
    std::map<std::string, std::string> env = {{"XDG_CONFIG_HOME", configFolder}, {"TMPDIR", scratchFolder}};
    if (display.empty()) {
        env["QT_QPA_PLATFORM"] = "offscreen";
    } else {
        env["QT_QPA_PLATFORM"] = "xcb";
        env["DISPLAY"] = display;
    }
    return env;
}

Entries GameEntries(int sizeX, int sizeY, int kolMines, int rang, const std::vector<std::pair<std::string, int>>& records)
{
    Entries e = {
        {"Settings/SizeX", NumberText(int16_t(sizeX))},
        {"Settings/SizeY", NumberText(int16_t(sizeY))},
        {"Settings/KolMines", NumberText(int16_t(kolMines))},
        {"Settings/Rang", NumberText(int16_t(rang))},
    };
    // Three records add Name0 to Time2, six entries beside the four settings. Numbers are narrowed
    // to 16 bits first, so 40000 would become -25536.
    for (size_t i = 0; i < records.size(); ++i) {
        e["Records/Name" + std::to_string(i)] = records[i].first;
        e["Records/Time" + std::to_string(i)] = NumberText(int16_t(records[i].second));
    }
    return e;
}

bool HoldsAll(const Entries& file, const Entries& expected)
{
    // Values are compared as exact text, so " 5" and "5" differ.
    for (const auto& [key, value] : expected) {
        const auto found = file.find(key);
        if (found == file.end() || found->second != value) return false;
    }
    return true;
}

}
