// One clock tick of the game, for callgrind: the tick handler and the repaint it causes, run
// a number of times inside RunTicks so that --toggle-collect=RunTicks counts only them.
#include "TestServices.h"
#include "game/frmGame.h"

#include "BenchApp.h"
#include "PaintCounter.h"

#include <QApplication>
#include <QEvent>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
void Tick(frmGame& f)
{
    f.Timer1.OnTimer();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
}

extern "C" __attribute__((noinline)) void RunTicks(frmGame& f, int ticks)
{
    for (int i = 0; i < ticks; ++i) Tick(f);
}

int main(int argc, char** argv)
{
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 100;
    if (ticks < 1 || ticks > 900) return 2;   // the clock stops at 999
    if (!UsePrivateOffscreenStore()) return 1;
    QApplication app(argc, argv);
    PaintCounter counter;
    test_services::Services services;
    frmGame f(services.env);
    f.Load();
    f.Show();
    QCoreApplication::processEvents();
    // A few ticks first, so that what the first one sets up is not counted.
    for (int i = 0; i < 10; ++i) Tick(f);
    app.installEventFilter(&counter);
    const int16_t before = f.Model().Seconds();
    RunTicks(f, ticks);
    const bool ok = f.Model().Seconds() == before + ticks && counter.paints >= ticks;
    std::printf("ticks %d paints %d clock %d\n", ticks, counter.paints, f.Model().Seconds());
    return ok ? 0 : 1;
}
