// Floor (a), the yardstick kept for reference: the least a Qt Widgets program does to put a
// painted window on the screen. It draws no text and has no menu bar.
#include "FirstFrame.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {
class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.fillRect(e->rect(), QColor(192, 192, 192));
    }
};
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Window w;
    w.resize(158, 240);   // the game's window on its smallest board
    bench::FirstFrameObserver::Watch(w);
    w.show();
    return app.exec();
}
