#include "toolkit/App.h"

#include <emscripten/emscripten.h>

namespace tk {

// The page's program files live at the root of its packed files.
std::string AppPath() { return {}; }
std::string AppExeName() { return "zoldan"; }

struct Application::Impl {};

Application::Application(int&, char**) : impl_(std::make_unique<Impl>()) {}
Application::~Application() = default;

// The page runs the events. The wait that never ends unwinds main's calls as a dialog's wait
// does, leaving main's objects where they are for the events; the runtime's own way to keep
// them throws a script exception through main instead, and a page's first exception costs it
// a few milliseconds of its first frame.
EM_ASYNC_JS(void, zk_run_events, (), { await new Promise(function () {}); });

int Application::Exec()
{
    zk_run_events();
    return 0;
}

}
