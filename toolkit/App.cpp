/*
 * Keeps Qt behind plain strings and a hidden Impl, and checks for a display before the
 * QApplication is built.
 */
#include "toolkit/App.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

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
    // Other platforms, such as offscreen, need no display server.
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland")) return true;
    if (platform.startsWith("wayland")) return !qgetenv("WAYLAND_DISPLAY").isEmpty();
    if (platform.startsWith("xcb")) return !qgetenv("DISPLAY").isEmpty();
    return !qgetenv("DISPLAY").isEmpty() || !qgetenv("WAYLAND_DISPLAY").isEmpty();
}
}

struct Application::Impl {
    // argc stays a reference all the way, because QApplication keeps it; the caller's argc and
    // argv must outlive this object.
    Impl(int& argc, char** argv) : app(argc, argv) {}
    QApplication app;
};

Application::Application(int& argc, char** argv)
{
    if (!DisplayReachable()) {
        std::fprintf(stderr, "zoldan: no display to open the game window on (DISPLAY is not set)\n");
        std::exit(1);
    }
    impl_ = std::make_unique<Impl>(argc, argv);
}

// Defined here, where Impl is complete, as unique_ptr needs to delete it.
Application::~Application() = default;

int Application::Exec()
{
    return impl_->app.exec();
}

}
