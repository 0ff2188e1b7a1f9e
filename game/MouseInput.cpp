// Mouse input and marking (not built yet: the board ignores the mouse).
#include "game/frmGame.h"

bool frmGame::PointInFace(float, float) const { return false; }
bool frmGame::PointInBoard(float, float) const { return false; }
void frmGame::PointToCell(float, float, int16_t& Row, int16_t& Col) const { Row = Col = 0; }
void frmGame::Form_MouseDown(int16_t, int16_t, float, float) {}
void frmGame::Form_MouseMove(int16_t, int16_t, float, float) {}
void frmGame::Form_MouseUp(int16_t, int16_t, float, float) {}
