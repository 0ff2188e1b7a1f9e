// The sound player, a plug-in of its own: the multimedia libraries it links are loaded only
// when the first sound is asked for, not with the game's first frame. The caller has checked
// the file and quietened the multimedia layer's messages.
#include <QCoreApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>
#include <cstdint>
#include <map>

namespace {
// One effect per file, made at its first request.
QSoundEffect* EffectFor(const QString& path)
{
    // Never destroyed, like the effects it holds, so that they stay reachable to the end.
    static auto& effects = *new std::map<QString, QPointer<QSoundEffect>>;
    QPointer<QSoundEffect>& effect = effects[path];
    // An effect that failed (no audio server then, or a file that was being rewritten) gets a
    // fresh try, so that a sound comes back once its cause has gone.
    if (effect && effect->status() == QSoundEffect::Error) {
        effect->deleteLater();
        effect = nullptr;
    }
    if (!effect) {
        // No parent: the application would delete it on the way out, and Qt 6.4 then waits
        // for ever on its sample loader once any file failed to decode. The process ending
        // reclaims it anyway.
        effect = new QSoundEffect();
        effect->setSource(QUrl::fromLocalFile(path));
    }
    return effect;
}
}

// Starts the WAV file at an absolute path, UTF-8, in the background; 1 once it is handed over.
extern "C" Q_DECL_EXPORT int32_t ZoldanPlaySound(const char* path)
{
    if (!path || !QCoreApplication::instance()) return 0;
    QSoundEffect* effect = EffectFor(QString::fromUtf8(path));
    effect->stop();   // a sound asked for again starts over
    effect->play();
    return 1;
}
