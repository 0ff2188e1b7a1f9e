/*
 * Lists the three records from a private copy of the settings and can reset them all. The
 * constructor builds the label rows, Form_Load fills them, and a reset changes the copy, stores it
 * as the result and runs Form_Load again to refresh the rows.
 */
#include "settings/dlgWinners.h"

#include "settings/NumberTexts.h"

#include <utility>

std::optional<modSettings::Settings> dlgWinners::Edit(tk::MainForm& owner, const modSettings::Settings& settings)
{
    dlgWinners dialog(settings);
    dialog.Show(owner);
    return dialog.Result();
}

dlgWinners::dlgWinners(modSettings::Settings settings) : settings_(std::move(settings))
{
    SetCaption("Лучшее время");
    SetClientSize(312, 142);
    const char* const levels[3] = {"Салаги:", "Крабы:", "Флагманы:"};
    const int levelWidths[3] = {57, 57, 97};
    // Row i shows Records[i], so these names must stay in the order of the preset levels.
    // Form_Load follows the pointers, so they have to be set here first.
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
        Label2[i]->SetCaption(NumberDigits(settings_.Records[i].Time) + " сек.");
        Label3[i]->SetCaption(settings_.Records[i].Name);
    }
}

void dlgWinners::cmdOk_Click()
{
    // Leaves result_ alone, so an earlier reset still reaches the caller.
    Unload();
}

// No question asked, and nothing undoes it: the dialog stays open showing the reset records.
void dlgWinners::cmdReset_Click()
{
    for (auto& record : settings_.Records) record = {modSettings::NoTime, modSettings::NoName};
    result_ = settings_;
    Form_Load();
}
