#include "settings/dlgRazmer.h"

#include "settings/NumberTexts.h"
#include "settings/modSettings.h"

using namespace modSettings;

dlgRazmer::dlgRazmer()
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
    Text1.SetText(std::to_string(SizeY));
    Text2.SetText(std::to_string(SizeX));
    Text3.SetText(std::to_string(KolMines));
}

void dlgRazmer::cmdOk_Click()
{
    SizeY = TextToSetting(Text1.Text());
    SizeX = TextToSetting(Text2.Text());
    KolMines = TextToSetting(Text3.Text());
    if (SizeX < 8) SizeX = 8;
    if (SizeX > 30) SizeX = 30;
    if (SizeY < 8) SizeY = 8;
    if (SizeY > 20) SizeY = 20;
    if (KolMines < 10) KolMines = 10;
    // The mine limit follows the clamped board, so it is taken after width and height.
    const int32_t most = (int32_t(SizeY) - 1) * (int32_t(SizeX) - 1);
    if (KolMines > most) KolMines = int16_t(most);
    Unload();
}

void dlgRazmer::cmdCancel_Click()
{
    Unload();
}
