// The store's files here: $XDG_CONFIG_HOME (~/.config when unset), a kernel lock on a file
// beside the store, and a synced copy renamed over it.
#include "toolkit/shared/StoreFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace tk::store_files {
namespace {

QString ConfigFolder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) return QString::fromLocal8Bit(xdg);
    return QDir::homePath() + QStringLiteral("/.config");
}

QString Q(const std::string& path) { return QString::fromUtf8(path); }

void SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}

std::string StorePath(const std::string& appName)
{
    return (ConfigFolder() + QLatin1Char('/') + Q(appName) + QStringLiteral(".ini")).toStdString();
}

std::string FolderOf(const std::string& path) { return QFileInfo(Q(path)).absolutePath().toStdString(); }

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

bool MakeFolders(const std::string& folder) { return QDir().mkpath(Q(folder)); }

bool FolderWritable(const std::string& folder) { return QFileInfo(Q(folder)).isWritable(); }

struct WriteLock::Impl {
    int fd = -1;
};

WriteLock::WriteLock(const std::string& storePath) : impl_(std::make_unique<Impl>())
{
    const QByteArray name = QFile::encodeName(Q(storePath) + QStringLiteral(".flock"));
    int& fd = impl_->fd;
    fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    // A writer holds it for milliseconds; one that is stuck must not hang this game's close,
    // and the rename keeps the file whole even without the lock.
    for (int tries = 0; tries < 500; ++tries) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return;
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
    QSaveFile file(Q(path));
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !file.flush() ||
        ::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) return false;
    SyncFolder(QFileInfo(Q(path)).absolutePath());
    return true;
}

}
