// The main window's life, the same on every backend: the backends only put the window on the
// screen and take it away again.
#include "toolkit/MainForm.h"

#include "toolkit/Dialog.h"

#include "toolkit/shared/FormList.h"
#include "toolkit/shared/Unloading.h"

#include <set>

namespace tk {

namespace {
std::set<MainForm*>& LiveForms()
{
    static std::set<MainForm*> forms;
    return forms;
}
}

MainForm::Listing::Listing(MainForm* f) : form(f) { LiveForms().insert(form); }
MainForm::Listing::~Listing() { LiveForms().erase(form); }

void UnloadAllForms()
{
    const std::set<MainForm*> forms = LiveForms();   // unloading may end a form's life
    for (MainForm* f : forms) f->Unload();
}

void MainForm::Load()
{
    if (loaded_) return;
    loaded_ = true;
    Form_Load();
}

void MainForm::Show()
{
    Load();
    PutOnScreen();
}

void MainForm::Unload()
{
    // The game applies a dialog's result only when the dialog's Show returns: store after that.
    if (dialog_) {
        dialog_->Unload();
        UnloadLater();
        return;
    }
    UnloadNow();
}

void MainForm::UnloadNow()
{
    if (!RunUnload(loaded_, unloading_, [this](int16_t& cancel) { Form_Unload(cancel); })) return;
    Env().store.Flush();
    CloseAndQuit();   // unloading the main window ends the program
}

void MainForm::UnloadNowAfterDialog()
{
    if (dialog_) dialog_->Unload();
    UnloadNow();
}

bool MainForm::Loaded() const { return loaded_; }

}
