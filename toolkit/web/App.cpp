#include "toolkit/App.h"

#include <emscripten/emscripten.h>

namespace tk {

// The page's program files live at the root of its packed files.
std::string AppPath() { return {}; }
std::string AppExeName() { return "zoldan"; }

struct Application::Impl {};

Application::Application(int&, char**) : impl_(std::make_unique<Impl>()) {}
Application::~Application() = default;

// The page runs the events: main returns to it and its objects stay alive for them.
int Application::Exec()
{
    emscripten_exit_with_live_runtime();
    return 0;
}

}
