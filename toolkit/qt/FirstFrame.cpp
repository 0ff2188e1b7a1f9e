// For the start-up benchmark, which names a file descriptor in ZOLDAN_FIRST_FRAME_FD: once the
// window's first frame has been painted, the clock time goes to that descriptor and the program
// leaves at once. Without the variable nothing is watched.
#include "toolkit/qt/MainFormImpl.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace tk {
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

// Watches the whole application, after everyone else who watches it: the first frame is told
// before anything that waits for the first frame, such as the sound's warm-up, has begun.
class FirstFrameObserver : public QObject {
public:
    FirstFrameObserver(QWidget& window, int fd) : QObject(&window), window_(window), fd_(fd) {}
protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Queued on this object, this runs once this paint has gone to the display, and before
        // what others queue on the same paint.
        if (watched == &window_ && e->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [fd = fd_] { ReportFirstFrame(fd); });
        return false;
    }
private:
    QWidget& window_;
    int fd_;
};
}

void WatchFirstFrame(QWidget& window)
{
    static bool watching = false;
    if (watching || !qEnvironmentVariableIsSet("ZOLDAN_FIRST_FRAME_FD")) return;
    watching = true;
    // The filter installed last is asked first.
    qApp->installEventFilter(new FirstFrameObserver(window, qEnvironmentVariableIntValue("ZOLDAN_FIRST_FRAME_FD")));
}

}
