// The settings store: one INI file per application name, read once and kept for the life of the
// process; saved values gather in memory until a flush writes the file.
//
// A flush takes a kernel lock (released by the kernel when its holder dies, unlike a lock file a
// killed writer leaves behind), reads the file as it is now, renders the merged entries in the
// store's INI text, and renames a synced copy over the file.
#include "toolkit/SettingsStore.h"

#include "toolkit/IniText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

QString ConfigFolder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) return QString::fromLocal8Bit(xdg);
    return QDir::homePath() + QStringLiteral("/.config");
}

struct StoreFile {
    QString path;
    std::unique_ptr<tk::ini::Document> view;   // the file as read
    std::map<std::string, std::string> saved;  // saved since the last flush, by "section/key"
};

// The file's bytes, empty when it does not exist; false when it exists but cannot be read, in
// which case it is left alone rather than replaced by a file that lost what it held.
bool ReadCurrent(const QString& path, QByteArray& bytes)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return true;
    if (!info.isFile()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

std::unique_ptr<tk::ini::Document> ReadView(const QString& path)
{
    QByteArray bytes;
    if (!ReadCurrent(path, bytes)) bytes.clear();
    return std::make_unique<tk::ini::Document>(tk::ini::Parse(std::string_view(bytes.constData(), size_t(bytes.size()))));
}

std::map<std::string, StoreFile>& Cache()
{
    static std::map<std::string, StoreFile> cache;
    return cache;
}

StoreFile& Store(const std::string& appName)
{
    StoreFile& store = Cache()[appName];
    if (!store.view) {
        store.path = ConfigFolder() + QLatin1Char('/') + QString::fromUtf8(appName) + QStringLiteral(".ini");
        store.view = ReadView(store.path);
    }
    return store;
}

std::string KeyPath(const std::string& section, const std::string& key)
{
    return section + '/' + key;
}

// An exclusive lock over one store file between processes, held while the file is replaced.
class WriteLock {
public:
    explicit WriteLock(const QString& storePath)
    {
        const QByteArray name = QFile::encodeName(storePath + QStringLiteral(".flock"));
        fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) fd_ = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) return;
        // A writer holds it for milliseconds; one that is stuck must not hang this game's close,
        // and the rename below keeps the file whole even without the lock.
        for (int tries = 0; tries < 500; ++tries) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~WriteLock()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    bool Opened() const { return fd_ >= 0; }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    int fd_ = -1;
};

void SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Replaces the file whole: a synced temporary file renamed over it, or nothing at all.
bool Replace(const QString& path, const QByteArray& text)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(text) != text.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) return false;
    SyncFolder(QFileInfo(path).absolutePath());
    return true;
}

// Nothing is said when the store cannot be written: the game goes on with what it has.
bool Write(StoreFile& store)
{
    if (store.saved.empty()) return true;
    const QString folder = QFileInfo(store.path).absolutePath();
    if (!QDir().mkpath(folder)) return false;
    // Nothing is left beside a store that will not be replaced, not even the lock.
    QByteArray current, text;
    if (!ReadCurrent(store.path, current) || !QFileInfo(folder).isWritable()) return false;
    const WriteLock lock(store.path);
    if (!lock.Opened()) return false;
    // Again under the lock: another game may have replaced it since.
    current.clear();
    if (!ReadCurrent(store.path, current)) return false;
    text = QByteArray::fromStdString(tk::ini::Render(
        tk::ini::Parse(std::string_view(current.constData(), size_t(current.size()))), store.saved));
    return Replace(store.path, text);
}

}

std::string GetSetting(const std::string& appName, const std::string& section, const std::string& key,
                       const std::string& defaultValue)
{
    StoreFile& store = Store(appName);
    const std::string path = KeyPath(section, key);
    if (const auto saved = store.saved.find(path); saved != store.saved.end()) return saved->second;
    return tk::ini::Value(*store.view, path).value_or(defaultValue);
}

void SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
                 const std::string& value)
{
    Store(appName).saved[KeyPath(section, key)] = value;
}

namespace tk {

void FlushSettings()
{
    for (auto& [name, store] : Cache()) {
        if (!Write(store)) continue;   // kept in memory: GetSetting still gives what was saved
        store.saved.clear();
        store.view = ReadView(store.path);
    }
}

void ResetSettingsCache()
{
    // What was saved and not yet flushed is written first, so nothing saved is lost here.
    FlushSettings();
    Cache().clear();
}

}
