// The modal dialogs the game window opens (not built yet: they change nothing).
#include "game/frmGame.h"

void frmGame::ShowFieldSizeDialog() {}
void frmGame::ShowWinnersDialog() {}
void frmGame::ShowCongratulations() {}
