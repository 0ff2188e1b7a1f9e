// Input to pixels on the largest board: one click from the press to the repainted window, and
// a new game from the face click to the repainted window. The window is real (offscreen
// platform), so every DrawCell lands on the retained surface and the repaint goes through Qt.
#include "TestServices.h"
#include "game/frmGame.h"
#include "settings/modSettings.h"
#include "toolkit/Types.h"

#include "BenchApp.h"
#include "PaintCounter.h"

#include <QApplication>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <algorithm>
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
    modSettings::Settings s = game->CurrentSettings();
    s.Rang = 3;   // a custom board: a win opens no dialog
    s.SizeX = cols;
    s.SizeY = rows;
    s.KolMines = mines;
    game->UseSettings(s);
}

const std::vector<std::string>& Worst()
{
    static const std::vector<std::string> rows(WorstBoard.begin(), WorstBoard.end());
    return rows;
}

void Deal()
{
    int16_t mines = 0;
    for (const std::string& row : Worst()) mines += int16_t(std::count(row.begin(), row.end(), '*'));
    Custom(30, 20, mines);
    game->NewGame(Worst());
}

// How many sweeps the flood from the click makes over WorstBoard, the last one opening nothing,
// so that the benchmark can show what its layout costs.
int SweepsOfWorstBoard()
{
    Board board;
    board.Lay(Worst());
    board.LeftDown(Spot::Cell(ClickRow, ClickCol));
    return board.LeftUp(Spot::Cell(ClickRow, ClickCol)).sweeps;
}

void Click(int x, int y)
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
    const int x = f.Layout().CellAt(ClickRow, ClickCol).Left + 8;
    const int y = f.Layout().CellAt(ClickRow, ClickCol).Top + 8;
    for (auto _ : state) {
        state.PauseTiming();
        Deal();
        Repaint();
        state.ResumeTiming();
        Click(x, y);
        const int paints = Repaint();
        state.PauseTiming();
        if (f.Model().Result() != Outcome::Won || f.Model().CellsLeft() != f.CurrentSettings().KolMines ||
            f.Model().Face() != FaceFrame::Won)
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
        Click(f.Layout().Face.Left + 12, f.Layout().Face.Top + 12);
        const int paints = Repaint();
        state.PauseTiming();
        if (paints == 0) state.SkipWithError("the new game caused no repaint");
        if (f.Model().CellsLeft() != 600 || f.Model().GameOver()) state.SkipWithError("the face click started no new game");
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
    test_services::Services services;
    frmGame f(services.env);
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
