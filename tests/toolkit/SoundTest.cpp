// The background sound call fails quietly: no file, no WAV, no audio device.
#include "toolkit/App.h"
#include "toolkit/Sound.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// Everything written to standard error while it lives, from Qt or from any library below it.
class StderrCapture {
public:
    StderrCapture()
    {
        std::fflush(stderr);
        saved_ = dup(2);
        file_ = std::tmpfile();
        dup2(fileno(file_), 2);
    }
    ~StderrCapture() { Stop(); }
    std::string Stop()
    {
        if (saved_ < 0) return text_;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
        std::rewind(file_);
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) text_.append(buffer, n);
        std::fclose(file_);
        return text_;
    }
private:
    int saved_ = -1;
    std::FILE* file_ = nullptr;
    std::string text_;
};

// Each other thread of this process with its state and how often it has been switched out:
// a thread that sleeps on and never wakes keeps both.
std::map<std::string, std::string> OtherThreads()
{
    std::map<std::string, std::string> threads;
    const std::string self = std::to_string(gettid());
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        const std::string tid = task.path().filename().string();
        if (tid == self) continue;
        std::ifstream status(task.path() / "status");
        std::string line, seen;
        while (std::getline(status, line))
            if (line.rfind("State:", 0) == 0 || line.find("ctxt_switches:") != std::string::npos) seen += line + ";";
        threads[tid] = seen;
    }
    return threads;
}

bool AllAsleep(const std::map<std::string, std::string>& threads)
{
    return std::all_of(threads.begin(), threads.end(),
                       [](const auto& t) { return t.second.find("State:\tS") != std::string::npos; });
}

// Runs Qt's events until every other thread of this process has slept, unwoken, for the time
// given: whatever the sounds asked of the player's thread is then done, however busy the
// machine. False when that never came.
bool UntilOthersSettle(std::chrono::milliseconds quiet, std::chrono::seconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    auto before = OtherThreads();
    auto since = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end) {
        QTest::qWait(20);
        const auto now = OtherThreads();
        if (now != before || !AllAsleep(now)) {
            before = now;
            since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since >= quiet) {
            return true;
        }
    }
    return false;
}

QByteArray ReadAll(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ding with its data chunk's length field (at 40, after a 16-byte format chunk) changed.
QByteArray WithDataLength(QByteArray wave, quint32 length)
{
    qToLittleEndian(length, wave.data() + 40);
    return wave;
}

TEST(SoundTest, FailuresChangeNothingAndPrintNothing)
{
    // With no sound played yet in this process, this makes sure there is no audio server.
    qputenv("PULSE_SERVER", "unix:/nonexistent/zoldan-test/native");
    const std::string real = tk::AppPath() + "/ding.wav";
    const QByteArray ding = ReadAll(real);
    ASSERT_EQ(ding.mid(36, 4), "data") << "the build puts the sounds beside the programs";
    const quint32 length = qFromLittleEndian<quint32>(ding.constData() + 40);
    QByteArray floats = ding;
    qToLittleEndian(quint16(3), floats.data() + 20);   // IEEE float
    qToLittleEndian(quint16(32), floats.data() + 34);

    QTemporaryDir dir;
    // Files a player cannot finish: it would keep loading them for ever, so they never reach it.
    const std::pair<const char*, QByteArray> bad[] = {
        {"empty.wav", QByteArray()},
        {"junk.wav", QByteArray("RIFF\x10\0\0\0WAVEfmt this is no sound at all", 40)},
        {"cut.wav", ding.left(ding.size() / 2)},
        {"odd.wav", WithDataLength(ding, length - 1).left(int(44 + length - 1))},
        {"float.wav", floats},
        {"nodata.wav", ding.left(36)},
    };
    for (const auto& [name, bytes] : bad) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    StderrCapture capture;
    EXPECT_FALSE(tk::PlayWaveFile(""));
    EXPECT_FALSE(tk::PlayWaveFile((dir.path() + "/missing.wav").toStdString()));
    EXPECT_FALSE(tk::PlayWaveFile(dir.path().toStdString())) << "a folder is no sound";
    for (const auto& [name, bytes] : bad)
        EXPECT_FALSE(tk::PlayWaveFile(dir.filePath(name).toStdString())) << name;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(tk::PlayWaveFile(real)) << "handed over even with nothing to play it on";
    EXPECT_TRUE(tk::PlayWaveFile(real));
    const auto spent = std::chrono::steady_clock::now() - start;
    // Decoding and connecting happen in the background: they complain, if at all, before the
    // player's thread goes to sleep for good.
    const bool settled = UntilOthersSettle(std::chrono::milliseconds(300), std::chrono::seconds(60));
    const std::string printed = capture.Stop();

    EXPECT_TRUE(settled) << "the player's thread never went to sleep";
    EXPECT_EQ(printed, "");
    EXPECT_LT(spent, std::chrono::milliseconds(1000)) << "nothing waits for the audio device";
}

}
