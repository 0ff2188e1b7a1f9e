// Start-up, the level menu and the start of every game.
#include "game/frmGame.h"

#include "caption/modGradient.h"
#include "game/TimeOfDay.h"
#include "settings/modSettings.h"

namespace {
struct LevelPreset {
    int16_t SizeX, SizeY, KolMines;
    bool LogosShown;
};
constexpr std::array<LevelPreset, 3> kPresets = {{{8, 8, 10, false}, {16, 16, 40, false}, {30, 16, 99, true}}};

enum BevelStyle : int16_t { Raised = 0, Sunken = 1 };
}

frmGame::frmGame(tk::Environment& env) : tk::MainForm(env), Picture1(*this), Picture2(*this)
{
    SetCaption("Зольдан из \"Фортиля\"");
    SetIcon(tk::LoadResPicture(tk::ResIcon));
    SetCaptionPainter(&modGradient::PaintCaption);
    SetPicture(tk::LoadResPicture(tk::ResBackground));

    tk::Menu& mnuGame = AddMenu("&Игра");
    mnuGameNew = &mnuGame.AddItem("Новая &игра", [this] { mnuGameNew_Click(); }, "F2");
    mnuGame.AddSeparator();
    const char* levels[4] = {"С&алага", "&Краб", "Ф&лагман", "&Другой..."};
    for (int16_t i = 0; i < 4; ++i) mnuGameRang[i] = &mnuGame.AddItem(levels[i], [this, i] { mnuGameRang_Click(i); });
    mnuGame.AddSeparator();
    mnuGameWinners = &mnuGame.AddItem("По&бедители...", [this] { mnuGameWinners_Click(); });
    mnuGame.AddSeparator();
    mnuGameExit = &mnuGame.AddItem("В&ыход", [this] { mnuGameExit_Click(); });

    const tk::Picture logo = tk::LoadResPicture(tk::ResLogo);
    Picture1.SetPicture(logo);
    Picture1.Move(LogoPlaces[0].Left, LogoPlaces[0].Top);
    Picture2.SetPicture(logo);
    Picture2.Move(LogoPlaces[1].Left, LogoPlaces[1].Top);

    Timer1.SetInterval(1000);
    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

frmGame::~frmGame() = default;

void frmGame::Form_Load()
{
    LoadSprites();
    settings_ = modSettings::LoadSettings(Env().store);
    if (settings_.Rang >= 3) {
        mnuGameRang[3]->SetChecked(true);
    } else {
        SetLevel(settings_.Rang);
    }
    NewGame();
}

void frmGame::Form_Unload(int16_t& Cancel)
{
    (void)Cancel;
    // An end that does not wait for an open dialog still keeps what the dialog hands back.
    if (openDialog_)
        if (auto edited = openDialog_()) settings_ = std::move(*edited);
    modSettings::SaveSettings(Env().store, settings_);
}

// After each change the player made to the settings: the store decides whether to write now.
void frmGame::KeepSettings()
{
    modSettings::SaveSettings(Env().store, settings_);
    Env().store.Checkpoint();
}

void frmGame::mnuGameNew_Click()
{
    NewGame();
}

void frmGame::mnuGameRang_Click(int16_t Index)
{
    SetLevel(Index);
    KeepSettings();
    NewGame();
}

// Checks the level's item and takes its board; "Другой..." asks for one.
void frmGame::SetLevel(int16_t Index)
{
    for (tk::MenuItem* item : mnuGameRang) item->SetChecked(false);
    settings_.Rang = Index;
    mnuGameRang[size_t(Index)]->SetChecked(true);
    if (Index < 3) {
        const LevelPreset& p = kPresets[size_t(Index)];
        settings_.SizeX = p.SizeX;
        settings_.SizeY = p.SizeY;
        settings_.KolMines = p.KolMines;
        Picture1.SetVisible(p.LogosShown);
        Picture2.SetVisible(p.LogosShown);
    } else {
        ShowFieldSizeDialog();
    }
}

void frmGame::mnuGameWinners_Click()
{
    ShowWinnersDialog();
    KeepSettings();
}

void frmGame::mnuGameExit_Click()
{
    Unload();
}

void frmGame::NewGame()
{
    StartGame(nullptr);
}

void frmGame::NewGame(const std::vector<std::string>& laid)
{
    StartGame(&laid);
}

// Stops the clock, sizes and centres the window for the board, deals (or lays) the board and
// draws the whole client area.
void frmGame::StartGame(const std::vector<std::string>* laid)
{
    if (Timer1.Enabled()) Timer1.SetEnabled(false);
    layout_ = LayoutFor(settings_.SizeX, settings_.SizeY);
    PlaceWindow();
    if (laid) board_.Lay(*laid);
    else board_.Deal(settings_.SizeY, settings_.SizeX, settings_.KolMines, *Random, SecondsSinceMidnight());
    keyPress_ = tk::Key::None;
    cursor_.Reset(board_.Rows(), board_.Cols());
    DrawCursor();
    DrawWindow();
}

// The client area the layout needs, and the window around it as the system made it, centred
// on the screen.
void frmGame::PlaceWindow()
{
    SetClientSize(layout_.ClientWidth, layout_.ClientHeight);
    Move(CentredStart(tk::ScreenWidth(), Width()), CentredStart(tk::ScreenHeight(), Height()));
}

// The background, the frames, the face, both counters and every cell, as the model has them.
void frmGame::DrawWindow()
{
    Cls();
    DrawBevel(layout_.Frame, 3, Raised);
    DrawBevel(layout_.Panel, 2, Sunken);
    DrawFace(board_.Face());
    DrawBevel(layout_.CounterBox[0], 1, Sunken);
    DrawBevel(layout_.CounterBox[1], 1, Sunken);
    DrawCounter(0, board_.MinesLeft());
    DrawCounter(1, board_.Seconds());
    DrawBevel(layout_.BoardFrame, 3, Sunken);
    for (int16_t row = 1; row <= board_.Rows(); ++row)
        for (int16_t col = 1; col <= board_.Cols(); ++col) DrawCell(row, col, board_.Look(row, col));
}
