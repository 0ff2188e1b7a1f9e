// The modal dialogs the game window opens; each is made anew for one showing, is given a copy
// of the settings and hands back the edited settings or nothing.
#include "game/frmGame.h"
#include "settings/dlgCongrat.h"
#include "settings/dlgRazmer.h"
#include "settings/dlgWinners.h"

void frmGame::ShowFieldSizeDialog()
{
    if (auto edited = dlgRazmer::Edit(*this, settings_)) settings_ = std::move(*edited);
}

void frmGame::ShowWinnersDialog()
{
    if (auto edited = dlgWinners::Edit(*this, settings_)) settings_ = std::move(*edited);
}

void frmGame::ShowCongratulations()
{
    if (auto named = dlgCongrat::Edit(*this, settings_)) settings_ = std::move(*named);
}
