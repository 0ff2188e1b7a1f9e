// Creates the application and the game window, and runs the events until the window unloads.
#include "game/frmGame.h"
#include "toolkit/App.h"

int main(int argc, char** argv)
{
    tk::Application app(argc, argv);
    frmGame form;
    form.Load();   // sized, centred and drawn before it is shown
    form.Show();
    return app.Exec();
}
