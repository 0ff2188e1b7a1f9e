#include "settings/dlgWinners.h"

#include "settings/NumberTexts.h"
#include "settings/modSettings.h"

using namespace modSettings;

dlgWinners::dlgWinners()
{
    SetCaption("Лучшее время");
    SetClientSize(312, 142);
    const char* const levels[3] = {"Салаги:", "Крабы:", "Флагманы:"};
    const int levelWidths[3] = {57, 57, 97};
    for (int i = 0; i < 3; ++i) Label1[i] = &Frame1.AddLabel(levels[i], 8, 24 + 24 * i, levelWidths[i], 17);
    for (int i = 0; i < 3; ++i) Label2[i] = &Frame1.AddLabel("", 128, 24 + 24 * i, 49, 17);
    for (int i = 0; i < 3; ++i) {
        Label3[i] = &Frame1.AddLabel("", 192, 24 + 24 * i, 97, 17);
        Label3[i]->SetUseMnemonic(false);   // a name shows every "&" it has
    }
    cmdOk.SetDefault(true);
    cmdOk.Click = [this] { cmdOk_Click(); };
    cmdReset.Click = [this] { cmdReset_Click(); };
}

void dlgWinners::Form_Load()
{
    for (size_t i = 0; i < 3; ++i) {
        Label2[i]->SetCaption(NumberDigits(Records[i].Time) + " сек.");
        Label3[i]->SetCaption(Records[i].Name);
    }
}

void dlgWinners::cmdOk_Click()
{
    Unload();
}

void dlgWinners::cmdReset_Click()
{
    for (auto& record : Records) {
        record.Name = NoName;
        record.Time = 999;
    }
    Form_Load();
}
