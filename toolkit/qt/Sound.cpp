#include "toolkit/Sound.h"

#include "toolkit/App.h"
#include "toolkit/qt/Hooks.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QtEndian>

namespace tk::hooks {
std::vector<std::string>* SoundRequests = nullptr;
}

namespace {
quint16 U16(const QByteArray& bytes, int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }
quint32 U32(const QByteArray& bytes, int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }

// Only a whole PCM WAV of 8 or 16 bits goes to the player. A file its decoder cannot finish
// (cut short, odd-sized, not a WAV at all) stays loading for ever, and letting go of any sound
// while such a load hangs blocks the program for ever, at the latest when it exits.
bool WholePcmWave(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 size = file.size();
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return false;
    quint16 align = 0;
    for (qint64 at = 12; at + 8 <= size; ) {
        file.seek(at);
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8) return false;
        const qint64 length = U32(chunk, 4);
        if (chunk.startsWith("fmt ")) {
            const QByteArray fmt = file.read(16);
            if (length < 16 || fmt.size() < 16) return false;
            const quint16 tag = U16(fmt, 0), channels = U16(fmt, 2), bits = U16(fmt, 14);
            align = U16(fmt, 12);
            if (tag != 1 || channels < 1 || U32(fmt, 4) == 0 || (bits != 8 && bits != 16) || align != channels * bits / 8)
                return false;
        } else if (chunk.startsWith("data")) {
            return align > 0 && length > 0 && length % align == 0 && at + 8 + length <= size;
        }
        at += 8 + length + (length & 1);
    }
    return false;
}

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
    if (tk::hooks::SoundRequests) {
        tk::hooks::SoundRequests->push_back(path);
        return 1;
    }
    const QFileInfo info(QString::fromUtf8(path));
    if (!QCoreApplication::instance() || !info.isFile() || !info.isReadable()) return 0;
    if (!WholePcmWave(info.absoluteFilePath())) return 0;
    const PlayFunction play = Player();
    return play ? play(info.absoluteFilePath().toUtf8().constData()) : 0;
}
