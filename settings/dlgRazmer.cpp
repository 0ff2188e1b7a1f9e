/*
 * Fills three text boxes from its own copy of the settings and turns them back into numbers on OK.
 * Only cmdOk_Click sets result_, which Edit reads once Show has returned, so a dialog closed any
 * other way yields nothing.
 */
#include "settings/dlgRazmer.h"

#include "settings/NumberTexts.h"

#include <utility>

std::optional<modSettings::Settings> dlgRazmer::Edit(tk::MainForm& owner, const modSettings::Settings& settings)
{
    dlgRazmer dialog(settings);
    dialog.Show(owner);
    return dialog.Result();
}

dlgRazmer::dlgRazmer(modSettings::Settings settings) : settings_(std::move(settings))
{
    SetCaption("Размер игрового поля");
    SetClientSize(274, 117);
    cmdOk.SetDefault(true);
    cmdCancel.SetCancel(true);
    cmdOk.Click = [this] { cmdOk_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void dlgRazmer::Form_Load()
{
    // Plain digits here, unlike the blank-led form of the store.
    Text1.SetText(std::to_string(settings_.SizeY));
    Text2.SetText(std::to_string(settings_.SizeX));
    Text3.SetText(std::to_string(settings_.KolMines));
}

void dlgRazmer::cmdOk_Click()
{
    // Starting from the whole copy lets the level and the records pass through unchanged.
    modSettings::Settings s = settings_;
    s.SizeY = TextToSetting(Text1.Text());
    s.SizeX = TextToSetting(Text2.Text());
    s.KolMines = TextToSetting(Text3.Text());
    if (s.SizeX < 8) s.SizeX = 8;
    if (s.SizeX > 30) s.SizeX = 30;
    if (s.SizeY < 8) s.SizeY = 8;
    if (s.SizeY > 20) s.SizeY = 20;
    if (s.KolMines < 10) s.KolMines = 10;
    // The mine limit follows the clamped board, so it is taken after width and height.
    const int32_t most = (int32_t(s.SizeY) - 1) * (int32_t(s.SizeX) - 1);
    // An 8 by 8 board allows 7 * 7 = 49 mines and a 30 by 20 one 29 * 19 = 551, so the limit stays
    // above the minimum of 10 and fits int16_t.
    if (s.KolMines > most) s.KolMines = int16_t(most);
    result_ = std::move(s);
    Unload();
}

void dlgRazmer::cmdCancel_Click()
{
    Unload();
}
