// The yardstick for a clock tick: a plain Qt window whose tick repaints a 39 x 23 rectangle,
// the size of the game's seconds counter, driven the same way as the game's tick.
#include <QApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {
class Window : public QWidget {
public:
    int value = 0;
    int paints = 0;
    void OnTimer()
    {
        ++value;
        update(QRect(15, 15, 39, 23));
    }
protected:
    void paintEvent(QPaintEvent* e) override
    {
        ++paints;
        QPainter p(this);
        p.fillRect(e->rect(), QColor(value & 0xFF, 0, 0));
    }
};

void Tick(Window& w)
{
    w.OnTimer();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
}

extern "C" __attribute__((noinline)) void RunTicks(Window& w, int ticks)
{
    for (int i = 0; i < ticks; ++i) Tick(w);
}

int main(int argc, char** argv)
{
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 100;
    if (ticks < 1) return 2;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    Window w;
    w.resize(150, 230);
    w.show();
    QCoreApplication::processEvents();
    for (int i = 0; i < 10; ++i) Tick(w);
    const int before = w.paints;
    RunTicks(w, ticks);
    std::printf("ticks %d paints %d\n", ticks, w.paints - before);
    return w.paints - before >= ticks ? 0 : 1;
}
