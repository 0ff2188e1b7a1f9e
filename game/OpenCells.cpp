// Opening cells, win and loss (not built yet).
#include "game/frmGame.h"

void frmGame::OpenCell(int16_t, int16_t) {}
void frmGame::CountOpened() {}
void frmGame::WinGame() {}
void frmGame::LoseGame(int16_t, int16_t) {}
void frmGame::Timer1_Timer() {}
