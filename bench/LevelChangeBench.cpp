// A level change from the smallest board to the widest and back, each to the repainted window:
// it has to fit in one frame of a 60 Hz screen. Prints the median time of each direction; under
// callgrind, ChangeLevel is the function to count.
#include "TestServices.h"
#include "game/frmGame.h"

#include "BenchApp.h"
#include "PaintCounter.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
PaintCounter* paintCounter = nullptr;

// Lets Qt deliver what the change asked for (the frame is told its size after the event).
int Repaint()
{
    const int before = paintCounter->paints;
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    return paintCounter->paints - before;
}

// Not inlined, so that callgrind can count it on its own.
[[gnu::noinline]] int ChangeLevel(frmGame& f, int16_t level)
{
    f.mnuGameRang_Click(level);
    return Repaint();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}

int main(int argc, char** argv)
{
    if (!UsePrivateOffscreenStore()) return 1;
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    QApplication app(argc, argv);
    PaintCounter counter;
    app.installEventFilter(&counter);
    paintCounter = &counter;
    test_services::Services services;
    frmGame f(services.env);
    f.Load();
    f.Show();
    Repaint();
    std::vector<double> wider, back;
    for (int i = 0; i < rounds; ++i) {
        for (auto [level, times] : {std::pair{int16_t(2), &wider}, {int16_t(0), &back}}) {
            const auto start = std::chrono::steady_clock::now();
            const int paints = ChangeLevel(f, level);
            times->push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            if (paints == 0) {
                std::fprintf(stderr, "the level change caused no repaint\n");
                return 1;
            }
        }
    }
    std::printf("level_change_us %.0f %.0f\n", Median(wider), Median(back));
    return 0;
}
