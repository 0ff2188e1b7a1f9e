#include "toolkit/Sound.h"

#include "toolkit/App.h"
#include "toolkit/WaveCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <filesystem>

namespace tk {
std::vector<std::string>* SoundRequests = nullptr;
}

namespace {
// Sounds fail silently. The multimedia layer complains through Qt's messages when there is no
// audio server, when it goes away, or when a file cannot be decoded, and many of those come
// without a category, so they are known by their first words; everything else goes on to
// whoever handled messages before.
QtMessageHandler previousHandler = nullptr;

bool FromMultimedia(const QMessageLogContext& context, const QString& message)
{
    if (context.category && qstrncmp(context.category, "qt.multimedia", 13) == 0) return true;
    const QString text = message.startsWith(QLatin1Char('"')) ? message.mid(1) : message;
    for (const char* start : {"PulseAudioService", "No audio device", "QAudioSink", "QSoundEffect", "QSample",
                              "Stream error", "Failed to get server information", "Failed to get sink information",
                              "Failed to initialize QAudioOutput"})
        if (text.startsWith(QLatin1String(start))) return true;
    return false;
}

void QuietMultimedia(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg && FromMultimedia(context, message)) return;
    if (previousHandler) previousHandler(type, context, message);
    else qt_message_output(type, context, message);
}

using PlayFunction = int32_t (*)(const char* path);

// The player is a plug-in beside the executable, loaded at the first sound: it brings the
// whole multimedia stack, which the first frame does not need and an unclicked game never
// pays for. Without the plug-in every sound is silence.
PlayFunction Player()
{
    static const PlayFunction play = []() -> PlayFunction {
        previousHandler = qInstallMessageHandler(QuietMultimedia);
        QLibrary plugin(QString::fromStdString(tk::AppPath() + "/" ZOLDAN_SOUND_PLUGIN));
        if (!plugin.load()) return nullptr;
        return reinterpret_cast<PlayFunction>(plugin.resolve("ZoldanPlaySound"));
    }();
    return play;
}
}

int32_t sndPlaySoundA(const char* path, uint32_t flags)
{
    (void)flags;   // always in the background: the game never waits for a sound
    if (!path) return 0;
    if (tk::SoundRequests) {
        tk::SoundRequests->push_back(path);
        return 1;
    }
    const QFileInfo info(QString::fromUtf8(path));
    if (!QCoreApplication::instance() || !info.isFile() || !info.isReadable()) return 0;
    // Only a whole PCM WAV reaches the player: letting go of a sound whose load hangs blocks the
    // program for ever, at the latest when it exits.
    if (!tk::IsWholePcmWave(std::filesystem::path(info.absoluteFilePath().toStdString()))) return 0;
    const PlayFunction play = Player();
    return play ? play(info.absoluteFilePath().toUtf8().constData()) : 0;
}
