// Opening a cell, the ends of a game with the best time, and the clock: the model decides,
// this window plays the sounds, draws, and opens the record dialogs once the opening is done.
#include "game/frmGame.h"

#include "settings/modSettings.h"
#include "toolkit/App.h"
#include "toolkit/Sound.h"

#include <string>

namespace {
void PlaySoundFile(const char* name)
{
    const std::string path = tk::AppPath() + "/" + name;
    sndPlaySoundA(path.c_str(), SND_ASYNC);
}
}

void frmGame::OpenCell(int16_t Row, int16_t Col)
{
    const BoardChange& change = board_.Open(Row, Col);
    if (change.ended == Outcome::Lost) {
        LoseGame(change);
        PlaySoundFile("explode.wav");
        return;
    }
    if (change.sound == Sound::Ding) PlaySoundFile("ding.wav");   // once, however much opens
    if (change.ended == Outcome::Won) WinGame(change);
    else DrawChange(change);
}

// The cells opened, every other one flagged, the counter at 0, the winning face and the clock
// stopped; then, for a strictly better time on a preset level, the record and its two dialogs.
void frmGame::WinGame(const BoardChange& change)
{
    using modSettings::Rang, modSettings::Records;
    DrawChange(change);
    const int16_t seconds = board_.Seconds();
    if (Rang < 3 && seconds < Records[size_t(Rang)].Time) {
        Records[size_t(Rang)].Time = seconds;
        ShowCongratulations();
        ShowWinnersDialog();
    }
}

// The opened mine, the other mines but the flagged ones, the wrong flags, the sad face; the
// clock stops.
void frmGame::LoseGame(const BoardChange& change)
{
    DrawChange(change);
}

void frmGame::Timer1_Timer()
{
    DrawChange(board_.Tick());   // the model stops counting at 999
}
