// The settings store over QSettings: one INI file per application name, one QSettings object
// per file for the life of the process, so that saved values gather in memory until a flush.
#include "toolkit/SettingsStore.h"

#include <QDir>
#include <QSettings>
#include <QStringList>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

QString ConfigFolder()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) return QString::fromLocal8Bit(xdg);
    return QDir::homePath() + QStringLiteral("/.config");
}

std::map<std::string, std::unique_ptr<QSettings>>& Cache()
{
    static std::map<std::string, std::unique_ptr<QSettings>> cache;
    return cache;
}

QSettings& Store(const std::string& appName)
{
    auto& slot = Cache()[appName];
    if (!slot) {
        const QString path = ConfigFolder() + QLatin1Char('/') + QString::fromUtf8(appName) + QStringLiteral(".ini");
        slot = std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    return *slot;
}

QString KeyPath(const std::string& section, const std::string& key)
{
    return QString::fromUtf8(section) + QLatin1Char('/') + QString::fromUtf8(key);
}

}

std::string GetSetting(const std::string& appName, const std::string& section, const std::string& key,
                       const std::string& defaultValue)
{
    const QVariant value = Store(appName).value(KeyPath(section, key));
    if (!value.isValid()) return defaultValue;
    // An unquoted comma in a file edited by hand makes the INI reader split the text into a list.
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(QStringLiteral(", ")).toStdString();
    return value.toString().toStdString();
}

void SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
                 const std::string& value)
{
    Store(appName).setValue(KeyPath(section, key), QString::fromUtf8(value));
}

namespace tk {

void FlushSettings()
{
    for (auto& [name, store] : Cache()) store->sync();
}

void ResetSettingsCache()
{
    // QSettings writes what is still pending as it goes, so nothing saved is lost here.
    Cache().clear();
}

}
