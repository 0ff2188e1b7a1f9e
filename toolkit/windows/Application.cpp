// The application object: the message loop of the user-interface thread.
#include "toolkit/App.h"

#include "toolkit/shared/FormList.h"
#include "toolkit/windows/MainFormImpl.h"

namespace tk {

struct Application::Impl {};

Application::Application(int& argc, char** argv)
{
    (void)argc, (void)argv;
    native::ui::CatchConsoleClose();
}

Application::~Application() = default;

int Application::Exec()
{
    const int code = native::ui::RunMessageLoop();
    UnloadAllForms();   // whatever ended the loop, the windows still unload
    return code;
}

}
