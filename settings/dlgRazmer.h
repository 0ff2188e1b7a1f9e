#pragma once
// The custom board dialog: height, width and mine count, clamped to what a board allows when
// accepted. It edits a copy of the settings and hands it back only when accepted.
#include "settings/modSettings.h"
#include "toolkit/Dialog.h"

#include <optional>

class dlgRazmer : public tk::DialogForm {
public:
    // Shows the dialog over `owner`: the settings with the board entered, or nothing when the
    // player closed it another way than by OK.
    static std::optional<modSettings::Settings> Edit(tk::MainForm& owner, const modSettings::Settings& settings);

    explicit dlgRazmer(modSettings::Settings settings);
    void Form_Load() override;
    void cmdOk_Click();
    void cmdCancel_Click();
    const std::optional<modSettings::Settings>& Result() const { return result_; }

    // In tab order.
    tk::Label& Label1 = AddLabel("&Высота:", 16, 16, 49, 17);
    tk::TextBox& Text1 = AddTextBox(96, 16, 81, 19);
    tk::Label& Label2 = AddLabel("&Ширина:", 16, 48, 49, 17);
    tk::TextBox& Text2 = AddTextBox(96, 48, 81, 19);
    tk::Label& Label3 = AddLabel("&Число мин:", 16, 80, 65, 17);
    tk::TextBox& Text3 = AddTextBox(96, 80, 81, 19);
    tk::CommandButton& cmdOk = AddCommandButton("OK", 192, 16, 73, 25);
    tk::CommandButton& cmdCancel = AddCommandButton("Отмена", 192, 48, 73, 25);

private:
    modSettings::Settings settings_;
    std::optional<modSettings::Settings> result_;
};
