// The modal dialogs the game window opens; each is made anew for one showing, is given a copy
// of the settings and hands back the edited settings or nothing.
#include "game/frmGame.h"
#include "settings/dlgCongrat.h"
#include "settings/dlgRazmer.h"
#include "settings/dlgWinners.h"

template <class Dialog> void frmGame::EditSettings()
{
    Dialog dialog(settings_);
    openDialog_ = [&dialog] { return dialog.Result(); };
    dialog.Show(*this);
    openDialog_ = nullptr;
    if (auto edited = dialog.Result()) settings_ = std::move(*edited);
}

void frmGame::ShowFieldSizeDialog() { EditSettings<dlgRazmer>(); }
void frmGame::ShowWinnersDialog() { EditSettings<dlgWinners>(); }
void frmGame::ShowCongratulations() { EditSettings<dlgCongrat>(); }
