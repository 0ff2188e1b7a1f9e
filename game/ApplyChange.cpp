// What the window does with a change of the model: draws it, then starts or stops the clock,
// plays the sound and, for a win, records the best time with its dialogs, so that the won
// board is on the screen behind them.
#include "game/frmGame.h"

#include "toolkit/Environment.h"

void frmGame::ApplyChange(const BoardChange& change)
{
    if (change.newGame) {
        NewGame();
        return;
    }
    DrawChange(change);
    if (change.clockStarted && !Timer1.Enabled()) Timer1.SetEnabled(true);
    if (change.clockStopped && Timer1.Enabled()) Timer1.SetEnabled(false);
    PlaySoundOf(change.sound);
    if (change.ended == Outcome::Won) RecordBestTime();
}

void frmGame::PlaySoundOf(Sound sound)
{
    if (sound == Sound::None) return;
    Env().sound.Play(sound == Sound::Ding ? "ding.wav" : "explode.wav");
}

// A strictly better time on a preset level: the congratulations take the name, then the best
// times show it.
void frmGame::RecordBestTime()
{
    const auto recorded = modSettings::WithBestTime(settings_, board_.Seconds());
    if (!recorded) return;
    settings_ = *recorded;
    ShowCongratulations();
    if (!Loaded()) return;   // the session ended under the congratulations: no best times to show
    ShowWinnersDialog();
    KeepSettings();
}

void frmGame::Timer1_Timer()
{
    ApplyChange(board_.Tick());   // the model stops counting at 999
}
