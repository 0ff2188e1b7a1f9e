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
// Qt aborts with a core dump when its platform cannot open a display; say so plainly instead.
bool DisplayReachable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("wayland")) return !qgetenv("WAYLAND_DISPLAY").isEmpty();
    if (platform.startsWith("xcb")) return !qgetenv("DISPLAY").isEmpty();
    if (!platform.isEmpty()) return true;
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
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
    if (!DisplayReachable()) {
        std::fprintf(stderr, "zoldan: no display to open the game window on (DISPLAY is not set)\n");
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
