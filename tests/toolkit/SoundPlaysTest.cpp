// The sound call is heard for real: a private audio server with a sink that goes nowhere, a
// recorder on that sink's monitor, and the samples it caught.
#include "toolkit/App.h"
#include "toolkit/Sound.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

bool OnPath(const char* program)
{
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Waits up to `seconds` for a condition, letting Qt's events run meanwhile.
template <class F> bool WaitFor(F done, double seconds)
{
    for (int i = 0; i < int(seconds * 50); ++i) {
        if (done()) return true;
        QTest::qWait(20);
    }
    return done();
}

// A sound server of our own in a temporary folder, with one null sink "nul"; gone with it.
class AudioServer {
public:
    AudioServer()
    {
        QDir(dir_.path()).mkpath("run");
        QDir(dir_.path()).mkpath("home");
        QFile::setPermissions(dir_.filePath("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env_ = "env -i PATH=\"$PATH\" HOME=" + Path("home") + " XDG_RUNTIME_DIR=" + Path("run") +
               " PULSE_RUNTIME_PATH=" + Path("run/pulse") + " ";
        // As root the server must be told that it is a per-user one; the flag is harmless otherwise.
        const std::string start = env_ + "pulseaudio -D -n --system=false --exit-idle-time=-1 --disallow-exit" +
                                  " -L 'module-null-sink sink_name=nul' -L module-native-protocol-unix >" +
                                  Path("server.log") + " 2>&1";
        started_ = std::system(start.c_str()) == 0 &&
                   WaitFor([this] { return QFileInfo::exists(QString::fromStdString(Socket())); }, 5);
    }
    ~AudioServer()
    {
        if (started_) std::system((env_ + "pulseaudio --kill >/dev/null 2>&1").c_str());
    }
    bool Started() const { return started_; }
    std::string Log() const
    {
        QFile f(dir_.filePath("server.log"));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
    std::string Path(const char* name) const { return dir_.filePath(name).toStdString(); }
    std::string Socket() const { return Path("run/pulse/native"); }
private:
    QTemporaryDir dir_;
    std::string env_;
    bool started_ = false;
};

// A recorder of everything the sink plays, as 16-bit stereo WAV.
class Recorder {
public:
    Recorder(const std::string& server, std::string file) : file_(std::move(file))
    {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "PULSE_SERVER=", 13) != 0) env.emplace_back(*e);
        env.push_back("PULSE_SERVER=unix:" + server);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        // With the default latency the monitor hands over audio in blocks of seconds, and the
        // last block is lost when the recorder stops.
        std::string args[] = {"parec", "--latency-msec=20", "-d", "nul.monitor", "--file-format=wav", file_};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, "parec", nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    }
    ~Recorder() { Stop(); }
    bool Running() const { return pid_ > 0; }
    qint64 Bytes() const { return QFileInfo(QString::fromStdString(file_)).size(); }
    void Stop()
    {
        if (pid_ <= 0) return;
        kill(pid_, SIGINT);   // lets it finish the file's header
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
private:
    std::string file_;
    pid_t pid_ = -1;
};

// The samples of a 16-bit PCM WAV file, all channels interleaved; empty when it is none.
std::vector<int16_t> Samples(const std::string& file, int& channels, int& rate)
{
    QFile f(QString::fromStdString(file));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = f.readAll();
    if (all.size() < 12 || !all.startsWith("RIFF") || all.mid(8, 4) != "WAVE") return {};
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(all.constData() + at); };
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(all.constData() + at); };
    for (qsizetype at = 12; at + 8 <= all.size();) {
        const QByteArray id = all.mid(at, 4);
        qsizetype size = qsizetype(u32(at + 4));
        if (id == "fmt ") {
            if (u16(at + 8) != 1 || u16(at + 22) != 16) return {};
            channels = u16(at + 10);
            rate = int(u32(at + 12));
        } else if (id == "data") {
            // A recorder stopped by a signal may leave the length unwritten: take what is there.
            if (size == 0 || at + 8 + size > all.size()) size = all.size() - at - 8;
            std::vector<int16_t> out(size_t(size / 2));
            std::memcpy(out.data(), all.constData() + at + 8, out.size() * 2);
            return out;
        }
        at += 8 + size + (size & 1);
    }
    return {};
}

// The loudest sample of every 20 ms.
std::vector<int> Envelope(const std::vector<int16_t>& samples, int channels, int rate)
{
    const size_t window = size_t(rate / 50 * channels);
    std::vector<int> peaks;
    if (window == 0) return peaks;   // no format read
    for (size_t i = 0; i < samples.size(); i += window) {
        int peak = 0;
        for (size_t j = i; j < std::min(samples.size(), i + window); ++j) peak = std::max(peak, std::abs(int(samples[j])));
        peaks.push_back(peak);
    }
    return peaks;
}

// Where a sound starts: the envelope jumps near the loudest level from well below it.
std::vector<size_t> Strikes(const std::vector<int>& envelope, int loudest)
{
    std::vector<size_t> strikes;
    const auto quiet = [&](size_t i) { return envelope[i] < loudest * 4 / 10; };
    for (size_t i = 2; i < envelope.size(); ++i)
        if (envelope[i] > loudest * 6 / 10 && (quiet(i - 1) || quiet(i - 2)) && (strikes.empty() || i - strikes.back() > 3))
            strikes.push_back(i);
    return strikes;
}

TEST(SoundPlaysTest, DingIsHeardAndStartsOverWhenAskedAgain)
{
    if (!OnPath("pulseaudio")) GTEST_SKIP() << "pulseaudio is not installed";
    ASSERT_TRUE(OnPath("parec")) << "pulseaudio is there, so its recorder should be";
    const std::string ding = tk::AppPath() + "/ding.wav";
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(ding)));

    AudioServer server;
    ASSERT_TRUE(server.Started()) << server.Log();
    // The toolkit reaches the server only when the first sound is asked for, so this is in time.
    qputenv("PULSE_SERVER", ("unix:" + server.Socket()).c_str());

    const std::string file = server.Path("heard.wav");
    Recorder recorder(server.Socket(), file);
    ASSERT_TRUE(recorder.Running());
    // The recorder needs a moment before what it writes is what the sink plays.
    ASSERT_TRUE(WaitFor([&] { return recorder.Bytes() > 44 + 44100 * 4 / 2; }, 5)) << "the recorder writes nothing";

    int channels = 0, rate = 0;
    // Heard, and faded since, as its strike is told from what went before.
    const auto heardAndFading = [&] {
        const std::vector<int16_t> samples = Samples(file, channels, rate);
        const std::vector<int> envelope = Envelope(samples, channels, rate);
        if (envelope.empty()) return false;
        const int loudest = *std::max_element(envelope.begin(), envelope.end());
        return loudest > 5000 && envelope.back() < loudest * 4 / 10;
    };
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(tk::PlayWaveFile(ding));
    const auto spent = std::chrono::steady_clock::now() - start;
    EXPECT_LT(spent, std::chrono::milliseconds(350)) << "returned before a 0.35 s sound could have ended";
    // The first play opens the audio output, which takes long on a busy machine: the second
    // click comes once the first ding is heard and fading.
    ASSERT_TRUE(WaitFor(heardAndFading, 30)) << "the ding was not heard";
    tk::PlayWaveFile(ding);
    const qint64 heard = recorder.Bytes();
    ASSERT_TRUE(WaitFor([&] { return recorder.Bytes() > heard + 44100 * 4; }, 30)) << "the recorder stopped";
    recorder.Stop();

    const std::vector<int16_t> samples = Samples(file, channels, rate);
    ASSERT_FALSE(samples.empty()) << "no samples recorded";
    const std::vector<int> envelope = Envelope(samples, channels, rate);
    const int loudest = *std::max_element(envelope.begin(), envelope.end());

    // Two strikes: the sound fades after the first, then comes back near full strength.
    EXPECT_EQ(Strikes(envelope, loudest).size(), 2u) << "a sound asked for again starts over";
}

// Ten opening clicks in a row, faster than the ding lasts and slower: every one is heard from
// its start, also when the explosion came first.
TEST(SoundPlaysTest, EveryDingOfTenClicksInARowIsHeard)
{
    if (!OnPath("pulseaudio")) GTEST_SKIP() << "pulseaudio is not installed";
    const std::string ding = tk::AppPath() + "/ding.wav", explode = tk::AppPath() + "/explode.wav";
    AudioServer server;
    ASSERT_TRUE(server.Started()) << server.Log();
    qputenv("PULSE_SERVER", ("unix:" + server.Socket()).c_str());
    // The player is warmed up by the explosion, as in a game lost and begun again.
    EXPECT_TRUE(tk::PlayWaveFile(explode));
    QTest::qWait(1000);

    for (const int interval : {150, 1000}) {
        SCOPED_TRACE("clicks " + std::to_string(interval) + " ms apart");
        const std::string file = server.Path(("heard" + std::to_string(interval) + ".wav").c_str());
        Recorder recorder(server.Socket(), file);
        ASSERT_TRUE(recorder.Running());
        ASSERT_TRUE(WaitFor([&] { return recorder.Bytes() > 44 + 44100 * 4 / 2; }, 5)) << "the recorder writes nothing";
        int channels = 0, rate = 0;
        const auto heardSoFar = [&] {
            const std::vector<int16_t> samples = Samples(file, channels, rate);   // sets both first
            const std::vector<int> envelope = Envelope(samples, channels, rate);
            if (envelope.empty()) return size_t(0);
            const int loudest = *std::max_element(envelope.begin(), envelope.end());
            return loudest > 5000 ? Strikes(envelope, loudest).size() : size_t(0);
        };
        for (int click = 0; click < 10; ++click) {
            EXPECT_TRUE(tk::PlayWaveFile(ding));
            // The next click comes the interval after this ding is heard to start: on a machine
            // too busy to hand requests on in time, two would start at one moment, which the
            // player rightly hears as one.
            ASSERT_TRUE(WaitFor([&] { return heardSoFar() > size_t(click); }, 30)) << "ding " << click + 1 << " was not heard";
            QTest::qWait(interval);
        }
        // Half a second more of recording, however late a busy machine plays the last ding.
        const qint64 clicked = recorder.Bytes();
        ASSERT_TRUE(WaitFor([&] { return recorder.Bytes() > clicked + 44100 * 4 / 2; }, 30)) << "the recorder stopped";
        recorder.Stop();

        const std::vector<int16_t> samples = Samples(file, channels, rate);
        ASSERT_FALSE(samples.empty()) << "no samples recorded";
        const std::vector<int> envelope = Envelope(samples, channels, rate);
        const int loudest = *std::max_element(envelope.begin(), envelope.end());
        ASSERT_GT(loudest, 5000) << "no ding was heard";
        const std::vector<size_t> strikes = Strikes(envelope, loudest);
        std::string at;
        for (size_t s : strikes) at += " " + std::to_string(s * 20) + " ms";
        EXPECT_EQ(strikes.size(), 10u) << "dings started at" << at;
    }
}

}
