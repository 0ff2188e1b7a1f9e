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
    tk::Label& Label1 = AddLabel("&Высота:", 240, 240, 735, 255);
    tk::TextBox& Text1 = AddTextBox(1440, 240, 1215, 285);
    tk::Label& Label2 = AddLabel("&Ширина:", 240, 720, 735, 255);
    tk::TextBox& Text2 = AddTextBox(1440, 720, 1215, 285);
    tk::Label& Label3 = AddLabel("&Число мин:", 240, 1200, 975, 255);
    tk::TextBox& Text3 = AddTextBox(1440, 1200, 1215, 285);
    tk::CommandButton& cmdOk = AddCommandButton("OK", 2880, 240, 1095, 375);
    tk::CommandButton& cmdCancel = AddCommandButton("Отмена", 2880, 720, 1095, 375);

private:
    modSettings::Settings settings_;
    std::optional<modSettings::Settings> result_;
};
