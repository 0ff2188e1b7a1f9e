// The sound player, a plug-in of its own: the multimedia libraries it links are loaded only
// when the game gets its audio output ready, not with the first frame. The caller has checked
// that the sound is a whole PCM WAV of 8 or 16 bits and quietened the multimedia layer's messages.
//
// Sounds are started on a thread of their own: opening an output waits for the audio server,
// and a click's repaint should not wait with it.
//
// Every request plays on an audio output of its own. A sound effect object reused for every
// play loses plays: stopping it to start over is finished by its output later, and that late
// "stopped" stops the play that was started in the meantime; after a few of those it stays
// silent for good.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QThread>
#include <QtEndian>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unistd.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif
#include <utility>

namespace {
struct Wave {
    QAudioFormat format;
    QByteArray samples;
};

bool Read(const QByteArray& all, Wave& wave)
{
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(all.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(all.constData() + at); };
    bool haveFormat = false;
    for (qsizetype at = 12; at + 8 <= all.size();) {
        const qsizetype length = qsizetype(u32(at + 4));
        if (at + 8 + length > all.size()) return false;
        if (all.mid(at, 4) == "fmt " && length >= 16) {
            wave.format.setChannelCount(u16(at + 10));
            wave.format.setSampleRate(int(u32(at + 12)));
            wave.format.setSampleFormat(u16(at + 22) == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
            haveFormat = true;
        } else if (all.mid(at, 4) == "data") {
            wave.samples = QByteArray(all.constData() + at + 8, length);   // a copy: the caller's bytes go
            return haveFormat && wave.format.isValid();
        }
        at += 8 + length + (length & 1);
    }
    return false;
}

void Drop(QAudioSink* sink)
{
    sink->disconnect();
    sink->stop();
    sink->deleteLater();
}

// Lives on the sound thread with everything it plays.
class Player : public QObject {
public:
    // At the end every output is stopped and none deleted: the process ends right after, and
    // the audio client may still call into an output it has just been told to stop.
    void StopAll()
    {
        for (QAudioSink* sink : findChildren<QAudioSink*>(Qt::FindDirectChildrenOnly)) {
            sink->disconnect();
            sink->stop();
        }
    }

    // The same sound asked for again while it still plays starts over. `done` is called once
    // the output has played the sound out or failed.
    void Play(const QString& name, const Wave& wave, void (*done)() = nullptr)
    {
        QPointer<QAudioSink>& current = playing_[name];
        if (current) Drop(current);
        auto* sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), wave.format, this);
        auto* source = new QBuffer(sink);
        source->setData(wave.samples);
        source->open(QIODevice::ReadOnly);
        // A played-out sound stays until the next request replaces it, so that its output
        // drains whole; one that failed (no audio server) goes at once.
        QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink, done](QAudio::State state) mutable {
            if (state != QAudio::IdleState && state != QAudio::StoppedState) return;
            if (done) std::exchange(done, nullptr)();
            if (state == QAudio::StoppedState) Drop(sink);
        });
        current = sink;
        sink->start(source);
    }
private:
    std::map<QString, QPointer<QAudioSink>> playing_;   // what plays now, per sound
};

// The sound thread, owned by the main thread: stopped when the application's event loop ends,
// before the application goes (a thread still delivering its events while the application is
// destroyed crashed in that delivery now and then), or failing that when it goes. The multimedia
// library's exit-time teardown closes its audio server connection beneath that connection's own
// thread, which crashes now and then (2 of 600 ends with a sound just started); and something may
// end the process under the running application (Qt's X plug-in calls exit when its display goes
// away), where that teardown would also pull the library from under the sound thread. So at the
// exit the thread is stopped if it still runs, and the process ends there, without that teardown;
// whatever the game keeps is in its store already. No sound starts once the thread is stopped.
std::atomic<QThread*> soundThread{nullptr};
std::atomic<bool> soundStopped{false};

void StopSoundThread()
{
    QThread* thread = soundThread.exchange(nullptr);
    if (!thread) return;
    soundStopped = true;
    thread->quit();
    thread->wait();
    delete thread;
}

// Exit handlers run in the reverse order of their registration, and the multimedia library
// registers its statics' teardown as it first uses them, on the sound thread: so the end is
// registered after those. When the application goes first, it is registered then, the sound
// thread stopped. For an exit under the running application it is registered on the sound
// thread once the warm-up's stream has played out, after every static that path touches, and
// once before the thread starts, for an exit before that.
void EndAtExit()
{
    on_exit([](int status, void*) {
        StopSoundThread();   // stopped already when the application went first
        std::fflush(nullptr);
#ifdef __SANITIZE_ADDRESS__
        __lsan_do_leak_check();   // its own check at the exit is skipped with the rest
#endif
        _exit(status);
    }, nullptr);
}

// The sound thread and its player, started once and kept to the end of the application,
// when the thread is stopped before the libraries below it go.
Player* Started()
{
    static Player* player = [] {
        auto* thread = new QThread;
        thread->setObjectName(QStringLiteral("zoldan sound"));
        auto* made = new Player;
        made->moveToThread(thread);
        // Emitted on the sound thread as it ends, the last moment its outputs can be stopped.
        QObject::connect(thread, &QThread::finished, thread, [made] { made->StopAll(); }, Qt::DirectConnection);
        QCoreApplication* app = QCoreApplication::instance();
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, StopSoundThread, Qt::DirectConnection);
        QObject::connect(app, &QObject::destroyed, app, [] {
            StopSoundThread();
            EndAtExit();
        }, Qt::DirectConnection);
        soundThread = thread;
        EndAtExit();
        thread->start();
        // The audio server is reached there before any sound, and a moment of silence opens the
        // first stream, which takes longer than any later one; it is in the game's own sounds'
        // format, 22050 Hz mono 16-bit, so that the first ding finds that path ready too.
        QMetaObject::invokeMethod(made, [made] {
            QAudioFormat format;
            format.setSampleRate(22050);
            format.setChannelCount(1);
            format.setSampleFormat(QAudioFormat::Int16);
            made->Play(QStringLiteral(" silence"), Wave{format, QByteArray(441 * 2, 0)}, EndAtExit);
        }, Qt::QueuedConnection);
        return made;
    }();
    return player;
}
}

// Starts the sound thread, which gets the audio output ready there; any thread may call it.
extern "C" Q_DECL_EXPORT void ZoldanPrepareAudio()
{
    if (QCoreApplication::instance() && !soundStopped) Started();
}

// Starts a WAV held in memory, in the background; 1 once it is handed over. `name` tells the
// sounds apart: the same one asked for again while it still plays starts over.
extern "C" Q_DECL_EXPORT int32_t ZoldanPlayWave(const char* name, const char* bytes, int64_t size)
{
    if (!name || !bytes || size <= 0 || !QCoreApplication::instance() || soundStopped) return 0;
    Wave wave;
    if (!Read(QByteArray::fromRawData(bytes, qsizetype(size)), wave)) return 0;
    Player* player = Started();
    const QString key = QString::fromUtf8(name);
    return QMetaObject::invokeMethod(player, [player, key, wave] { player->Play(key, wave); }, Qt::QueuedConnection) ? 1 : 0;
}
