// The rules of play after a left release on a covered cell: opening, the flood over empty
// areas, the win with its best time, the loss with the reveal, and the clock.
#include "game/frmGame.h"

#include "settings/modSettings.h"
#include "toolkit/App.h"
#include "toolkit/Sound.h"

#include <string>

using namespace modSettings;

namespace {
void PlaySoundFile(const char* name)
{
    const std::string path = tk::AppPath() + "/" + name;
    sndPlaySoundA(path.c_str(), SND_ASYNC);
}
}

void frmGame::OpenCell(int16_t Row, int16_t Col)
{
    const int16_t v = CellValue(Row, Col);
    if (v == -1) {
        LoseGame(Row, Col);
        PlaySoundFile("explode.wav");
        return;
    }
    PlaySoundFile("ding.wav");
    CellState(Row, Col) = 3;
    DrawCell(Row, Col, int16_t(15 - v));
    CountOpened();
    if (CellValue(Row, Col) != 0) return;

    // Whole-board sweeps until one opens nothing: constant memory, and every empty cell opened
    // earlier passes the opening on, also to a neighbour whose mark was taken off since.
    int16_t opened = 1;
    while (opened > 0) {
        opened = 0;
        const int16_t rows = SizeY, cols = SizeX;
        for (int16_t i = 1; i <= rows; ++i)
            for (int16_t j = 1; j <= cols; ++j) {
                if (CellState(i, j) != 3 || CellValue(i, j) != 0) continue;
                for (int16_t r = int16_t(i - 1); r <= i + 1; ++r)
                    for (int16_t c = int16_t(j - 1); c <= j + 1; ++c) {
                        if (r < 1 || r > SizeY || c < 1 || c > SizeX || CellState(r, c) != 0) continue;
                        ++opened;
                        CellState(r, c) = 3;
                        DrawCell(r, c, int16_t(15 - CellValue(r, c)));
                        CountOpened();
                    }
            }
    }
}

void frmGame::CountOpened()
{
    --CellsLeft;
    if (CellsLeft == KolMines) WinGame();
}

void frmGame::WinGame()
{
    for (int16_t i = 1; i <= SizeY; ++i)
        for (int16_t j = 1; j <= SizeX; ++j) {
            if (CellState(i, j) >= 3) continue;
            CellState(i, j) = 1;
            DrawCell(i, j, 1);
            DrawCounter(0, 0);
        }
    DrawFace(1);
    GameOver = -1;
    Timer1.SetEnabled(false);   // before the dialogs: no tick while the name is typed
    if (Rang < 3 && Counters[1].Value < Records[size_t(Rang)].Time) {
        Records[size_t(Rang)].Time = Counters[1].Value;
        ShowCongratulations();
        ShowWinnersDialog();
    }
}

void frmGame::LoseGame(int16_t row, int16_t col)
{
    DrawCell(row, col, 3);
    for (int16_t i = 1; i <= SizeY; ++i)
        for (int16_t j = 1; j <= SizeX; ++j) {
            if (i == row && j == col) continue;
            if (CellValue(i, j) == -1) {
                if (CellState(i, j) != 1) DrawCell(i, j, 5);
            } else if (CellState(i, j) == 1) {
                DrawCell(i, j, 4);
            }
        }
    DrawFace(2);
    GameOver = -1;
    Timer1.SetEnabled(false);
}

void frmGame::Timer1_Timer()
{
    // The counter refuses 1000 and above, so the clock stays at 999.
    DrawCounter(1, int16_t(Counters[1].Value + 1));
}
