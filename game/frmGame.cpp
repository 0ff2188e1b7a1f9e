// Start-up, the level menu and the start of every game.
#include "game/frmGame.h"

#include "caption/modGradient.h"
#include "game/TimeOfDay.h"
#include "settings/NumberTexts.h"
#include "settings/modRegistry.h"
#include "settings/modSettings.h"

#include <algorithm>
#include <cmath>

using namespace modSettings;

namespace {
struct LevelPreset {
    int16_t SizeX, SizeY, KolMines;
    bool LogosShown;
};
constexpr std::array<LevelPreset, 3> kPresets = {{{8, 8, 10, false}, {16, 16, 40, false}, {30, 16, 99, true}}};

// Whole number to the nearest, halves to the even neighbour.
int32_t RoundEven(double v)
{
    return int32_t(std::nearbyint(v));
}
}

frmGame::frmGame() : Picture1(*this), Picture2(*this)
{
    SetCaption("Зольдан из \"Фортиля\"");
    SetIcon(tk::LoadResPicture(tk::ResIcon));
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
    Picture1.Move(1560, 240);
    Picture2.SetPicture(logo);
    Picture2.Move(4680, 240);

    Timer1.SetInterval(1000);
    Timer1.OnTimer = [this] { Timer1_Timer(); };
}

frmGame::~frmGame() = default;

void frmGame::Form_Load()
{
    modGradient::InstallCaptionHook(*this);
    LoadSprites();
    LoadSettings();
    if (Rang >= 3) {
        mnuGameRang[3]->SetChecked(true);
        NewGame();
    } else {
        mnuGameRang_Click(Rang);
    }
}

void frmGame::Form_Unload(int16_t& Cancel)
{
    (void)Cancel;
    SaveSettings();
}

void frmGame::mnuGameNew_Click()
{
    NewGame();
}

void frmGame::mnuGameRang_Click(int16_t Index)
{
    for (tk::MenuItem* item : mnuGameRang) item->SetChecked(false);
    Rang = Index;
    mnuGameRang[size_t(Index)]->SetChecked(true);
    if (Index < 3) {
        const LevelPreset& p = kPresets[size_t(Index)];
        SizeX = p.SizeX;
        SizeY = p.SizeY;
        KolMines = p.KolMines;
        Picture1.SetVisible(p.LogosShown);
        Picture2.SetVisible(p.LogosShown);
    } else {
        ShowFieldSizeDialog();
    }
    NewGame();
}

void frmGame::mnuGameWinners_Click()
{
    ShowWinnersDialog();
}

void frmGame::mnuGameExit_Click()
{
    Unload();
}

void frmGame::NewGame()
{
    if (Timer1.Enabled()) Timer1.SetEnabled(false);

    const auto menu = modRegistry::ReadRegistryValue(HKEY_CURRENT_USER, "Control Panel\\Desktop\\WindowMetrics",
                                                      "MenuHeight");
    const double m = TextValue(menu.value_or(std::string()));
    SetWidth(SizeX * 240 + 450);
    SetHeight(1395 - m + SizeY * 240.0);

    const int32_t W = RoundEven(Width()), H = RoundEven(Height());
    const int32_t SW = RoundEven(tk::ScreenWidth()), SH = RoundEven(tk::ScreenHeight());
    Move(SW / 2 - W / 2, SH / 2 - H / 2);

    CellsLeft = int16_t(SizeX * SizeY);
    GameOver = 0;
    Counters[0] = LedCounter{255, 240, 0};
    Counters[1] = LedCounter{SizeX * 240 - 480, 240, 0};
    FaceTop = 225;
    FaceImage = 4;
    FaceLeft = (SizeX * 240 + 345) / 2 - 180;
    BoardLeft = 180;
    BoardTop = 825;
    BoardWidth = SizeX * 240;
    BoardHeight = SizeY * 240;

    CellValue.Create(SizeY, SizeX);
    CellState.Create(SizeY, SizeX);
    PlaceMines();
    Cls();

    DrawBevel(0, 0, SizeX * 240 + 345, SizeY * 240 + 990, 3, 0);
    DrawBevel(135, 135, SizeX * 240 + 75, 540, 2, 1);
    DrawFace(4);
    DrawBevel(240, 225, 600, 360, 1, 1);
    DrawBevel(SizeX * 240 - 495, 225, 600, 360, 1, 1);
    DrawCounter(0, KolMines);
    DrawCounter(1, 0);
    DrawBevel(135, 780, SizeX * 240 + 75, SizeY * 240 + 75, 3, 1);
    for (int16_t row = 1; row <= SizeY; ++row)
        for (int16_t col = 1; col <= SizeX; ++col) DrawCell(row, col, 0);
}

void frmGame::PlaceMines()
{
    Random->Reseed(SecondsSinceMidnight());
    const int N = SizeX * SizeY;
    std::vector<int16_t> CandidateRow(size_t(N) + 1), CandidateCol(size_t(N) + 1);
    for (int16_t row = 1; row <= SizeY; ++row)
        for (int16_t col = 1; col <= SizeX; ++col) {
            const size_t k = size_t((row - 1) * SizeX + col);
            CandidateRow[k] = row;
            CandidateCol[k] = col;
        }
    int n = N;
    for (int mine = 0; mine < KolMines; ++mine) {
        const size_t idx = std::min(size_t(std::floor(Random->Next() * n)) + 1, size_t(n));
        const int16_t row = CandidateRow[idx], col = CandidateCol[idx];
        CellValue(row, col) = -1;
        for (int rr = row - 1; rr <= row + 1; ++rr)
            for (int cc = col - 1; cc <= col + 1; ++cc)
                if ((rr != row || cc != col) && CellValue(rr, cc) >= 0) ++CellValue(rr, cc);
        CandidateRow[idx] = CandidateRow[size_t(n)];
        CandidateCol[idx] = CandidateCol[size_t(n)];
        --n;
    }
}
