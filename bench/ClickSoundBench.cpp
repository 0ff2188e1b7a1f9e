// Clicks as a player meets them, sound included: the game's own window on a real X server, the
// real sounds on whatever audio server PULSE_SERVER names. After the first frame and an idle
// spell (the player's reaction), the first opening click of this fresh process, then opening
// clicks and losing clicks taking turns, each on a fresh 30 x 20 deal, with a pause between
// them as long as a sound. Each click is timed from the press to the repainted window; the
// lines printed are "first US", then "open US" and "lose US" for every later click.
#include "game/frmGame.h"
#include "settings/modSettings.h"
#include "toolkit/App.h"
#include "toolkit/Environment.h"
#include "toolkit/Types.h"

#include "PaintCounter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A wall of mines across row 5: a click below it opens the fourteen rows under it and plays the
// ding; a click on the wall loses and plays the explosion.
std::vector<std::string> Deal()
{
    std::vector<std::string> rows(20, std::string(30, '.'));
    rows[5] = std::string(30, '*');
    return rows;
}
constexpr int OpenRow = 15, OpenCol = 15, MineRow = 5, MineCol = 15;

void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Bench {
    frmGame& game;
    PaintCounter& paints;

    void NewDeal()
    {
        modSettings::Settings s = game.CurrentSettings();
        s.Rang = 3;   // a custom board: a win or a loss opens no dialog
        s.SizeX = 30;
        s.SizeY = 20;
        s.KolMines = 30;
        game.UseSettings(s);
        game.NewGame(Deal());
        Repaint();
    }

    int Repaint()
    {
        const int before = paints.paints;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return paints.paints - before;
    }

    // Kept out of line: the instruction counts are cut where these are called.
    [[gnu::noinline]] static void ClickDone() { asm volatile(""); }

    [[gnu::noinline]] double TimedClick(int row, int col)
    {
        const int x = game.Layout().CellAt(row, col).Left + 8, y = game.Layout().CellAt(row, col).Top + 8;
        QElapsedTimer clock;
        clock.start();
        game.Form_MouseDown(tk::vbLeftButton, 0, x, y);
        game.Form_MouseUp(tk::vbLeftButton, 0, x, y);
        const int repainted = Repaint();
        const double us = double(clock.nsecsElapsed()) / 1000.0;
        ClickDone();
        if (repainted == 0) {
            std::fprintf(stderr, "bench_click_sound: the click caused no repaint\n");
            std::exit(1);
        }
        return us;
    }
};

}

int main(int argc, char** argv)
{
    const int later = argc > 1 ? std::atoi(argv[1]) : 10;      // later clicks after the first
    const int idleMs = argc > 2 ? std::atoi(argv[2]) : 1000;   // from the first frame to the first click
    QApplication app(argc, argv);
    PaintCounter counter;
    app.installEventFilter(&counter);
    tk::ProgramSounds sound;
    tk::SettingsStore store = tk::SettingsStore::ForApplication("bench_click_sound");
    tk::Environment env{sound, store, nullptr, nullptr};
    frmGame game(env);
    game.Load();
    game.Show();
    Bench bench{game, counter};
    bench.NewDeal();
    Wait(idleMs);

    std::printf("first %.1f\n", bench.TimedClick(OpenRow, OpenCol));
    for (int i = 0; i < later; ++i) {
        Wait(400);
        const bool open = i % 2 == 1;
        bench.NewDeal();
        const double us = open ? bench.TimedClick(OpenRow, OpenCol) : bench.TimedClick(MineRow, MineCol);
        std::printf("%s %.1f\n", open ? "open" : "lose", us);
    }
    return 0;
}
