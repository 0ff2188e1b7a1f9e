// The modal dialogs the game window opens; each is made anew for one showing.
#include "game/frmGame.h"
#include "settings/dlgCongrat.h"
#include "settings/dlgRazmer.h"
#include "settings/dlgWinners.h"

void frmGame::ShowFieldSizeDialog()
{
    dlgRazmer dialog;
    dialog.Show(*this);
}

void frmGame::ShowWinnersDialog()
{
    dlgWinners dialog;
    dialog.Show(*this);
}

void frmGame::ShowCongratulations()
{
    dlgCongrat dialog;
    dialog.Show(*this);
}
