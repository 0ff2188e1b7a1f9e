// Input to pixels on the largest board: one click from the press to the repainted window, and
// a new game from the face click to the repainted window. The window is real (offscreen
// platform), so every DrawCell lands on the retained surface and the repaint goes through Qt.
#include "game/frmGame.h"
#include "settings/modSettings.h"
#include "toolkit/Sound.h"
#include "toolkit/Types.h"

#include "BenchApp.h"
#include "PaintCounter.h"

#include <QApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The flood sweeps row by row from the top, so it only goes against that order (up, or left)
// one step per sweep. Here the one empty path runs left along row 17, up the left edge, right
// along row 13 (one sweep), up the right edge, left along row 9, and so on up to row 1, and
// every numbered cell borders it: the click at the right end of row 17 opens the whole board
// and wins, after 100 sweeps.
constexpr std::array<const char*, 20> WorstBoard = {
    "..............................",
    "..............................",
    "****************************..",
    "..............................",
    "..............................",
    "..............................",
    "..****************************",
    "..............................",
    "..............................",
    "..............................",
    "****************************..",
    "..............................",
    "..............................",
    "..............................",
    "..****************************",
    "..............................",
    "..............................",
    "..............................",
    "******************************",
    "******************************",
};
constexpr int ClickRow = 17, ClickCol = 30;

PaintCounter* paintCounter = nullptr;
frmGame* game = nullptr;

void Custom(int16_t cols, int16_t rows, int16_t mines)
{
    modSettings::Rang = 3;   // a custom board: a win opens no dialog
    modSettings::SizeX = cols;
    modSettings::SizeY = rows;
    modSettings::KolMines = mines;
}

void Deal()
{
    frmGame& f = *game;
    int16_t mines = 0;
    for (const char* row : WorstBoard)
        for (const char* c = row; *c; ++c) mines += *c == '*' ? 1 : 0;
    Custom(30, 20, mines);
    f.NewGame();
    for (int r = 0; r <= 21; ++r)
        for (int c = 0; c <= 31; ++c) f.CellValue(r, c) = 0;
    for (int r = 1; r <= 20; ++r)
        for (int c = 1; c <= 30; ++c)
            if (WorstBoard[size_t(r - 1)][c - 1] == '*') f.CellValue(r, c) = -1;
    for (int r = 1; r <= 20; ++r)
        for (int c = 1; c <= 30; ++c) {
            if (f.CellValue(r, c) == -1) continue;
            for (int rr = r - 1; rr <= r + 1; ++rr)
                for (int cc = c - 1; cc <= c + 1; ++cc) f.CellValue(r, c) += f.CellValue(rr, cc) == -1 ? 1 : 0;
        }
}

// How many sweeps the flood from the click makes over WorstBoard, the last one opening nothing:
// counted here on a copy so that the benchmark can show what its layout costs.
int SweepsOfWorstBoard()
{
    auto mine = [](int r, int c) { return r >= 1 && r <= 20 && c >= 1 && c <= 30 && WorstBoard[size_t(r - 1)][c - 1] == '*'; };
    int value[22][32] = {}, open[22][32] = {};
    for (int r = 1; r <= 20; ++r)
        for (int c = 1; c <= 30; ++c)
            for (int rr = r - 1; rr <= r + 1; ++rr)
                for (int cc = c - 1; cc <= c + 1; ++cc) value[r][c] += mine(r, c) ? 0 : mine(rr, cc) ? 1 : 0;
    open[ClickRow][ClickCol] = 1;
    int sweeps = 0;
    for (int opened = 1; opened > 0; ++sweeps) {
        opened = 0;
        for (int i = 1; i <= 20; ++i)
            for (int j = 1; j <= 30; ++j) {
                if (!open[i][j] || value[i][j] != 0 || mine(i, j)) continue;
                for (int r = i - 1; r <= i + 1; ++r)
                    for (int c = j - 1; c <= j + 1; ++c)
                        if (r >= 1 && r <= 20 && c >= 1 && c <= 30 && !open[r][c]) open[r][c] = 1, ++opened;
            }
    }
    return sweeps;
}

void Click(float x, float y)
{
    game->Form_MouseDown(tk::vbLeftButton, 0, x, y);
    game->Form_MouseUp(tk::vbLeftButton, 0, x, y);
}

// Lets Qt deliver what the drawing asked for; returns how many paint events that took.
int Repaint()
{
    const int before = paintCounter->paints;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return paintCounter->paints - before;
}

void BM_WorstClick(benchmark::State& state)
{
    frmGame& f = *game;
    Deal();
    const float x = float(f.BoardLeft + (ClickCol - 1) * 240 + 120);
    const float y = float(f.BoardTop + (ClickRow - 1) * 240 + 120);
    for (auto _ : state) {
        state.PauseTiming();
        Deal();
        Repaint();
        state.ResumeTiming();
        Click(x, y);
        const int paints = Repaint();
        state.PauseTiming();
        if (f.GameOver != -1 || f.CellsLeft != modSettings::KolMines || f.FaceImage != 1)
            state.SkipWithError("the click did not open the whole board and win");
        if (paints == 0) state.SkipWithError("the click caused no repaint");
        state.ResumeTiming();
    }
    state.counters["sweeps"] = SweepsOfWorstBoard();
}

void BM_NewGame(benchmark::State& state)
{
    frmGame& f = *game;
    Custom(30, 20, 120);
    f.NewGame();
    Repaint();
    for (auto _ : state) {
        Click(float(f.FaceLeft + 180), float(f.FaceTop + 180));
        const int paints = Repaint();
        state.PauseTiming();
        if (paints == 0) state.SkipWithError("the new game caused no repaint");
        if (f.CellsLeft != 600 || f.GameOver != 0) state.SkipWithError("the face click started no new game");
        state.ResumeTiming();
    }
}

}

BENCHMARK(BM_WorstClick)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_NewGame)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv)
{
    // A window of its own in a store of its own, and no sound device: the click only records
    // which sound it asked for.
    if (!UsePrivateOffscreenStore()) return 1;
    QApplication app(argc, argv);
    PaintCounter counter;
    app.installEventFilter(&counter);
    paintCounter = &counter;
    std::vector<std::string> sounds;
    tk::SoundRequests = &sounds;

    frmGame f;
    game = &f;
    f.Load();
    f.Show();
    Repaint();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
