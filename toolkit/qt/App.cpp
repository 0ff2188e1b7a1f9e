#include "toolkit/App.h"

#include "toolkit/shared/FormList.h"
#include "toolkit/qt/MainFormImpl.h"

#include <QApplication>
#include <QFileInfo>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace tk {

std::string AppPath()
{
    return QCoreApplication::applicationDirPath().toStdString();
}

std::string AppExeName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}

namespace {
// An X server that answers at DISPLAY, held by the connection that asked: a server without
// other clients resets when its last one leaves, and Qt must connect before this one goes.
struct XProbe {
    xcb_connection_t* connection = nullptr;
    bool Answers()
    {
        if (qgetenv("DISPLAY").isEmpty()) return false;
        connection = xcb_connect(nullptr, nullptr);
        return !xcb_connection_has_error(connection);
    }
    ~XProbe()
    {
        if (connection) xcb_disconnect(connection);
    }
};

// Qt aborts with a core dump when its platform cannot open a display (DISPLAY unset, or naming
// a server that is gone); say so plainly instead.
bool DisplayReachable(XProbe& x)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("wayland")) return !qgetenv("WAYLAND_DISPLAY").isEmpty();
    if (platform.startsWith("xcb")) return x.Answers();
    if (!platform.isEmpty()) return true;
    if (!qgetenv("WAYLAND_DISPLAY").isEmpty()) return true;
    return x.Answers();
}

int signalPipe[2] = {-1, -1};

// Only wakes the event loop; the closing itself happens there, like "Выход".
void OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(signalPipe[1], &byte, 1);
}
}

struct Application::Impl {
    Impl(int& argc, char** argv) : app(argc, argv) {}
    QApplication app;
    std::unique_ptr<QSocketNotifier> signalNotifier;

    void CatchSignals()
    {
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
        signalNotifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(signalNotifier.get(), &QSocketNotifier::activated, [] {
            char byte;
            [[maybe_unused]] ssize_t n = read(signalPipe[0], &byte, 1);
            UnloadAllForms();
        });
        struct sigaction action = {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &action, nullptr);
    }
};

Application::Application(int& argc, char** argv)
{
    XProbe x;
    if (!DisplayReachable(x)) {
        std::fprintf(stderr, "zoldan: no display to open the game window on (DISPLAY is not set or its server does not answer)\n");
        std::exit(1);
    }
    // Our menu bar lives inside our own frame; never look for a desktop-wide one.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    impl_ = std::make_unique<Impl>(argc, argv);
    impl_->CatchSignals();
    // The desktop session ending closes the game like "Выход", an open dialog first; whatever
    // else ends the event loop still unloads the windows first.
    QObject::connect(&impl_->app, &QGuiApplication::commitDataRequest, [](QSessionManager&) { UnloadAllForms(); });
    QObject::connect(&impl_->app, &QCoreApplication::aboutToQuit, [] { UnloadAllForms(); });
}

Application::~Application() = default;

int Application::Exec()
{
    return impl_->app.exec();
}

}
