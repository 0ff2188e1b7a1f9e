// The store's files here: $XDG_CONFIG_HOME (~/.config otherwise), a kernel lock on the folder
// that holds the file, and a synced copy with the old file's permissions renamed over it.
#include "toolkit/shared/StoreFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tk::store_files {
namespace {

// The copies a write renames over the store are <name>.new-XXXXXX; nothing else is ever removed.
constexpr const char* kCopyMark = ".new-";
constexpr size_t kCopySuffix = 6;
// A write takes milliseconds: a copy this old is one that a killed game left behind.
constexpr time_t kStaleSeconds = 60;

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // Started without an environment (a service, env -i): the password database knows.
    std::vector<char> buffer(16384);
    passwd entry{}, *found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return found->pw_dir;
    return {};
}

// A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules say.
std::string ConfigFolder()
{
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') return xdg;
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/.config";
}

QString Q(const std::string& path) { return QString::fromUtf8(path); }

void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string NameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

bool IsCopyName(const std::string& entry, const std::string& storeName)
{
    const std::string prefix = storeName + kCopyMark;
    if (entry.size() != prefix.size() + kCopySuffix || entry.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = prefix.size(); i < entry.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
    return true;
}

// Copies of earlier writes that never got renamed; a copy another game is writing now is young.
void RemoveStaleCopies(const std::string& path)
{
    const std::string folder = FolderOf(path), name = NameOf(path);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsCopyName(entry->d_name, name)) continue;
        const std::string copy = folder + '/' + entry->d_name;
        struct stat info {};
        if (::lstat(copy.c_str(), &info) == 0 && S_ISREG(info.st_mode) && now - info.st_mtime > kStaleSeconds)
            ::unlink(copy.c_str());
    }
    ::closedir(dir);
    // Earlier versions locked a file beside the store; nothing uses it now.
    ::unlink((path + ".flock").c_str());
}

// A new copy of its own name, with the permissions the store will have.
int CreateCopy(const std::string& path, std::string& copy)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<size_t> pick(0, sizeof letters - 2);
    for (int tries = 0; tries < 100; ++tries) {
        copy = path + kCopyMark;
        for (size_t i = 0; i < kCopySuffix; ++i) copy += letters[pick(random)];
        const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, const std::string& bytes)
{
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}

std::string StorePath(const std::string& appName)
{
    const std::string folder = ConfigFolder();
    return folder.empty() ? std::string() : folder + '/' + appName + ".ini";
}

std::string FolderOf(const std::string& path) { return QFileInfo(Q(path)).absolutePath().toStdString(); }

// When its X server goes away (the session ends without asking), Qt's X plug-in ends the
// process at once, and the end never runs.
bool WrittenAtCheckpoints() { return true; }

ReadResult Read(const std::string& path, std::string& bytes)
{
    bytes.clear();
    const QFileInfo info(Q(path));
    if (!info.exists() && !info.isSymLink()) return ReadResult::Missing;
    if (!info.isFile()) return ReadResult::Unreadable;
    QFile file(Q(path));
    if (!file.open(QIODevice::ReadOnly)) return ReadResult::Unreadable;
    const QByteArray all = file.readAll();
    if (file.error() != QFileDevice::NoError) return ReadResult::Unreadable;
    bytes.assign(all.constData(), size_t(all.size()));
    return ReadResult::Read;
}

std::optional<std::string> WriteTarget(const std::string& path)
{
    if (path.empty()) return std::nullopt;
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) return path;   // a first run makes it
    std::string target = path;
    if (S_ISLNK(link.st_mode)) {
        // A linked store (dotfiles kept elsewhere) stays linked: its target is replaced.
        char resolved[PATH_MAX];
        if (!::realpath(path.c_str(), resolved)) return std::nullopt;
        target = resolved;
    }
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    // The player made it read-only to keep it as it is.
    if ((info.st_mode & 0222) == 0) return std::nullopt;
    return target;
}

bool MakeFolders(const std::string& folder) { return QDir().mkpath(Q(folder)); }

bool FolderWritable(const std::string& folder) { return QFileInfo(Q(folder)).isWritable(); }

struct WriteLock::Impl {
    int fd = -1;
};

// The folder itself is locked, so that no lock file is ever left for the player to find.
WriteLock::WriteLock(const std::string& storePath) : impl_(std::make_unique<Impl>())
{
    int& fd = impl_->fd;
    fd = ::open(FolderOf(storePath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // A writer holds it for milliseconds; one that is stuck must not hang this game's close,
    // and the rename keeps the file whole even without the lock. A file system without flock
    // is not waited for at all.
    for (int tries = 0; tries < 500; ++tries) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

WriteLock::~WriteLock()
{
    if (impl_->fd >= 0) ::close(impl_->fd);
}

bool WriteLock::Opened() const { return impl_->fd >= 0; }

bool ReplaceWhole(const std::string& path, const std::string& bytes)
{
    RemoveStaleCopies(path);
    std::string copy;
    const int fd = CreateCopy(path, copy);
    if (fd < 0) return false;
    struct stat old {};
    bool ok = WriteAll(fd, bytes);
    if (ok && ::stat(path.c_str(), &old) == 0) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(copy.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(copy.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

}
