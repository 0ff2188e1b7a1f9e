#include "toolkit/Sound.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>
#include <map>

namespace tk {
std::vector<std::string>* SoundRequests = nullptr;
}

namespace {
QtMessageHandler previousHandler = nullptr;

// Sounds fail silently: the multimedia layer's complaints (no device, a file it cannot decode)
// are dropped, everything else goes on to whoever handled messages before.
void QuietMultimedia(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool multimedia = (context.category && qstrncmp(context.category, "qt.multimedia", 13) == 0) ||
                            message.startsWith(QLatin1String("QSoundEffect"));
    if (multimedia && type != QtFatalMsg) return;
    if (previousHandler) previousHandler(type, context, message);
    else qt_message_output(type, context, message);
}

// One effect per file, made at the first request: creating the first one loads the whole
// multimedia stack, which a game that is never clicked should not pay for.
QSoundEffect* EffectFor(const QString& path)
{
    static bool quiet = false;
    if (!quiet) {
        previousHandler = qInstallMessageHandler(QuietMultimedia);
        quiet = true;
    }
    static std::map<QString, QPointer<QSoundEffect>> effects;
    QPointer<QSoundEffect>& effect = effects[path];
    // An effect that failed (no audio server then, or a file that was being rewritten) gets a
    // fresh try, so that a sound comes back once its cause has gone.
    if (effect && effect->status() == QSoundEffect::Error) {
        effect->deleteLater();
        effect = nullptr;
    }
    if (!effect) {
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl::fromLocalFile(path));
    }
    return effect;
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
    const QString file = QString::fromUtf8(path);
    const QFileInfo info(file);
    if (!QCoreApplication::instance() || !info.isFile() || !info.isReadable()) return 0;
    QSoundEffect* effect = EffectFor(info.absoluteFilePath());
    effect->stop();   // a sound asked for again starts over
    effect->play();
    return 1;
}
