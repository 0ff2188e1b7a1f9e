#pragma once
// Congratulates the winner of a new best time on a preset level and takes the winner's name,
// which goes into that level's record however the dialog is closed.
#include "settings/modSettings.h"
#include "toolkit/Dialog.h"

#include <optional>

class dlgCongrat : public tk::DialogForm {
public:
    // Shows the dialog over `owner`: the settings with the name in the record of the level
    // played, or nothing on a level that keeps no record.
    static std::optional<modSettings::Settings> Edit(tk::MainForm& owner, const modSettings::Settings& settings);

    explicit dlgCongrat(modSettings::Settings settings);
    void Form_Load() override;
    void Form_Unload(int16_t& Cancel) override;
    void cmdOk_Click();
    const std::optional<modSettings::Settings>& Result() const { return result_; }

    // In tab order.
    tk::TextBox& Text1 = AddTextBox(8, 80, 177, 19);
    tk::CommandButton& cmdOk = AddCommandButton("OK", 104, 120, 81, 25);
    tk::Label& Label1 = AddLabel("", 8, 16, 177, 41);

private:
    modSettings::Settings settings_;
    std::optional<modSettings::Settings> result_;
};
