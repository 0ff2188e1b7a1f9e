// The yardstick for start-up: the least a Qt Widgets program does to put a painted window on
// the screen. It reports its first frame the same way the game does.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace {
void ReportFirstFrame(int fd)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[48];
    const int n = std::snprintf(line, sizeof line, "%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
    [[maybe_unused]] ssize_t written = write(fd, line, size_t(n));
    std::_Exit(0);
}

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.fillRect(e->rect(), QColor(192, 192, 192));
        static const int fd = qEnvironmentVariableIsSet("ZOLDAN_FIRST_FRAME_FD") ? qEnvironmentVariableIntValue("ZOLDAN_FIRST_FRAME_FD") : -1;
        if (fd >= 0) QTimer::singleShot(0, [] { ReportFirstFrame(fd); });
    }
};
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Window w;
    w.resize(150, 230);   // about the game's window on its smallest board
    w.show();
    return app.exec();
}
