// The background sound call fails quietly: no file, no WAV, no audio device.
#include "toolkit/App.h"
#include "toolkit/Sound.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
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
    QTest::qWait(800);   // decoding and connecting happen in the background: give them time to complain
    const std::string printed = capture.Stop();

    EXPECT_EQ(printed, "");
    EXPECT_LT(spent, std::chrono::milliseconds(1000)) << "nothing waits for the audio device";
}

}
