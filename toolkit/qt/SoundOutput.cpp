// The sound output here: a player plug-in, loaded on a thread of its own once the first frame is
// on the screen, or by the first sound if that comes first.
#include "toolkit/shared/SoundOutput.h"

#include "toolkit/App.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibrary>
#include <QTimer>
#include <QWidget>
#include <future>
#include <mutex>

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

using PlayFunction = int32_t (*)(const char* name, const char* wave, int64_t size);
using PrepareFunction = void (*)();

// The player is a plug-in beside the executable: it brings the whole multimedia stack, which
// the first frame does not need. Without the plug-in every sound is silence.
PlayFunction LoadPlayer()
{
    QLibrary plugin(QString::fromStdString(tk::AppPath() + "/" ZOLDAN_SOUND_PLUGIN));
    if (!plugin.load()) return nullptr;
    if (auto prepare = reinterpret_cast<PrepareFunction>(plugin.resolve("ZoldanPrepareAudio"))) prepare();
    return reinterpret_cast<PlayFunction>(plugin.resolve("ZoldanPlayWave"));
}

// The player's loading, started once: on a thread of its own for the warm-up, or on the
// caller's thread when a sound is asked for before any warm-up; a sound waits for it.
std::shared_future<PlayFunction> Loading(std::launch how)
{
    static std::mutex mutex;
    static std::shared_future<PlayFunction> loading;
    const std::lock_guard lock(mutex);
    if (loading.valid()) return loading;
    previousHandler = qInstallMessageHandler(QuietMultimedia);
    loading = std::async(how, LoadPlayer).share();
    return loading;
}

bool IsWindow(QObject* o) { return o->isWidgetType() && static_cast<QWidget*>(o)->isWindow(); }

// Starts the warm-up once the first paint of any window has gone to the screen: a part of a
// window may be painted before the window itself is on the screen.
class AfterFirstFrame : public QObject {
public:
    using QObject::QObject;
protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || done_ || !IsWindow(watched)) return false;
        done_ = true;
        // The zero timer runs once this paint has gone out and the queued events are done.
        QTimer::singleShot(0, this, [this] {
            QCoreApplication* app = QCoreApplication::instance();
            // The loading thread reaches into the application: it must be done before the
            // application goes, as when a game is closed while its player still loads.
            QObject::connect(app, &QCoreApplication::aboutToQuit, app,
                             [loading = Loading(std::launch::async)] { loading.wait(); });
            app->removeEventFilter(this);
            deleteLater();
        });
        return false;
    }
private:
    bool done_ = false;
};
}

namespace tk::sound_output {

int32_t Play(const std::string& name, std::string wave)
{
    if (!QCoreApplication::instance()) return 0;
    const PlayFunction play = Loading(std::launch::deferred).get();
    return play ? play(name.c_str(), wave.data(), int64_t(wave.size())) : 0;
}

void PrepareAfterFirstFrame()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app) app->installEventFilter(new AfterFirstFrame(app));
}

}
