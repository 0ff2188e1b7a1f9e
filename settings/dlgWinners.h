#pragma once
// The best times of the three preset levels, with a button that resets all of them.
#include "settings/modSettings.h"
#include "toolkit/Dialog.h"

#include <array>
#include <optional>

class dlgWinners : public tk::DialogForm {
public:
    // Shows the dialog over `owner`: the settings with the records reset, however the dialog
    // was closed after the reset, or nothing when they were not reset.
    static std::optional<modSettings::Settings> Edit(tk::MainForm& owner, const modSettings::Settings& settings);

    explicit dlgWinners(modSettings::Settings settings);
    void Form_Load() override;
    void cmdOk_Click();
    void cmdReset_Click();
    const std::optional<modSettings::Settings>& Result() const { return result_; }

    // In tab order.
    tk::CommandButton& cmdOk = AddCommandButton("OK", 240, 112, 65, 25);
    tk::CommandButton& cmdReset = AddCommandButton("Сброс результатов", 120, 112, 113, 25);
    tk::Frame& Frame1 = AddFrame("Победители по разрядам", 8, 8, 297, 97);
    std::array<tk::Label*, 3> Label1{};   // level names
    std::array<tk::Label*, 3> Label2{};   // times
    std::array<tk::Label*, 3> Label3{};   // names of the holders

private:
    modSettings::Settings settings_;   // as shown
    std::optional<modSettings::Settings> result_;
};
