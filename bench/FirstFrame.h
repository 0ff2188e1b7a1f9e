#pragma once
// The start-up floors report their first frame the way the game does: after the window's first
// paint, the clock time goes to the descriptor in ZOLDAN_FIRST_FRAME_FD and the program leaves.
// (The game's own watcher lives in its toolkit, which these programs must not link.)
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace bench {

class FirstFrameObserver : public QObject {
public:
    using QObject::QObject;
    static void Watch(QObject& window)
    {
        if (qEnvironmentVariableIsSet("ZOLDAN_FIRST_FRAME_FD")) window.installEventFilter(new FirstFrameObserver(&window));
    }
protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) QTimer::singleShot(0, [] { Report(); });
        return false;
    }
private:
    static void Report()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        char line[48];
        const int n = std::snprintf(line, sizeof line, "%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
        [[maybe_unused]] ssize_t written = write(qEnvironmentVariableIntValue("ZOLDAN_FIRST_FRAME_FD"), line, size_t(n));
        std::_Exit(0);
    }
};

}
