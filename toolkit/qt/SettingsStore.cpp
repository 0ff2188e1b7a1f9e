// The settings store: one INI file per application name, read once through QSettings and kept
// for the life of the process; saved values gather in memory until a flush writes the file.
//
// The write is ours rather than QSettings' own sync, for two reasons seen on this platform:
// QSettings guards its write with a lock file that it only trusts after 30 seconds when a killed
// writer left it empty, so the next game hung on closing; and it writes back whatever it could
// parse of a damaged file, which gives another damaged file. Here a flush takes a kernel lock
// (released by the kernel when its holder dies), reads the file as it is now, lets a scratch
// QSettings render the merged entries in its own format, and renames a synced copy over the file.
#include "toolkit/SettingsStore.h"

#include "toolkit/qt/Hooks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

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

// Qt's warnings while it decodes a damaged store ("unknown user type" and the like) are dropped:
// the game reads what it can and says nothing about the rest.
class QuietReading {
public:
    QuietReading() : previous_(qInstallMessageHandler(Drop)) {}
    ~QuietReading() { qInstallMessageHandler(previous_); }
    QuietReading(const QuietReading&) = delete;
    QuietReading& operator=(const QuietReading&) = delete;

private:
    static void Drop(QtMsgType, const QMessageLogContext&, const QString&) {}
    QtMessageHandler previous_;
};

struct StoreFile {
    QString path;
    std::unique_ptr<QSettings> view;   // the file as read; never written through
    std::map<QString, QString> saved;  // saved since the last flush, by "section/key"
};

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
        const QuietReading quiet;
        store.view = std::make_unique<QSettings>(store.path, QSettings::IniFormat);
    }
    return store;
}

QString KeyPath(const std::string& section, const std::string& key)
{
    return QString::fromUtf8(section) + QLatin1Char('/') + QString::fromUtf8(key);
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

// The INI text of the current entries with the saved ones set over them, in QSettings' format.
// A file that QSettings cannot parse cleanly is not carried over: what it made of it would be
// written back damaged again, and every entry the game uses was read and saved anew anyway.
bool Render(const QByteArray& current, const std::map<QString, QString>& saved, const QString& scratchFolder,
            QByteArray& text)
{
    QTemporaryDir scratch(scratchFolder + QStringLiteral("/store-XXXXXX"));
    if (!scratch.isValid()) return false;
    QString path = scratch.filePath(QStringLiteral("current.ini"));
    {
        QFile copy(path);
        if (!copy.open(QIODevice::WriteOnly) || copy.write(current) != current.size()) return false;
    }
    {
        const QuietReading quiet;
        const QSettings check(path, QSettings::IniFormat);
        // Sections are parsed when first used, and their faults only then show in the status.
        (void)check.allKeys();
        // A settings object keeps its first fault, so a damaged file is left for a new, empty one.
        if (check.status() != QSettings::NoError) path = scratch.filePath(QStringLiteral("fresh.ini"));
    }
    {
        const QuietReading quiet;
        QSettings merged(path, QSettings::IniFormat);
        for (const auto& [key, value] : saved) merged.setValue(key, value);
        merged.sync();
        if (merged.status() != QSettings::NoError) return false;
    }
    QFile result(path);
    if (!result.open(QIODevice::ReadOnly)) return false;
    text = result.readAll();
    return result.error() == QFileDevice::NoError;
}

bool RenderSomewhere(const QByteArray& current, const std::map<QString, QString>& saved, const QString& storePath,
                     QByteArray& text)
{
    // The system's scratch folder first; the store's own folder when that one cannot be used.
    return Render(current, saved, QDir::tempPath(), text) ||
           Render(current, saved, QFileInfo(storePath).absolutePath(), text);
}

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
    if (!RenderSomewhere(current, store.saved, store.path, text)) return false;
    return Replace(store.path, text);
}

}

std::string GetSetting(const std::string& appName, const std::string& section, const std::string& key,
                       const std::string& defaultValue)
{
    StoreFile& store = Store(appName);
    const QString path = KeyPath(section, key);
    if (const auto saved = store.saved.find(path); saved != store.saved.end()) return saved->second.toStdString();
    QVariant value;
    {
        const QuietReading quiet;
        value = store.view->value(path);
    }
    if (!value.isValid()) return defaultValue;
    // An unquoted comma in a file edited by hand makes the INI reader split the text into a list.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", ")).toStdString();
    return value.toString().toStdString();
}

void SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
                 const std::string& value)
{
    Store(appName).saved[KeyPath(section, key)] = QString::fromUtf8(value);
}

namespace tk {

void FlushSettings()
{
    for (auto& [name, store] : Cache()) {
        if (!Write(store)) continue;   // kept in memory: GetSetting still gives what was saved
        store.saved.clear();
        const QuietReading quiet;
        store.view = std::make_unique<QSettings>(store.path, QSettings::IniFormat);
    }
}

namespace hooks {
void ResetSettingsCache()
{
    // What was saved and not yet flushed is written first, so nothing saved is lost here.
    FlushSettings();
    Cache().clear();
}
}

}
