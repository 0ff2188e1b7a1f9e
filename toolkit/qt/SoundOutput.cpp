// The sound output here: a player plug-in, loaded at the first sound.
#include "toolkit/shared/SoundOutput.h"

#include "toolkit/App.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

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

namespace tk::sound_output {

int32_t Play(const std::string& utf8Path)
{
    const QFileInfo info(QString::fromUtf8(utf8Path));
    if (!QCoreApplication::instance()) return 0;
    const PlayFunction play = Player();
    return play ? play(info.absoluteFilePath().toUtf8().constData()) : 0;
}

}
