// Creates the application, its services and the game window, and runs the events until the
// window unloads.
#include "game/frmGame.h"
#include "toolkit/App.h"
#include "toolkit/Environment.h"

int main(int argc, char** argv)
{
    tk::Application app(argc, argv);
    tk::ProgramSounds sound;
    tk::SettingsStore store = tk::SettingsStore::ForApplication(tk::AppExeName());
    tk::Environment env{sound, store, nullptr, nullptr};
    frmGame form(env);
    form.Load();   // sized, centred and drawn before it is shown
    form.Show();
    return app.Exec();
}
