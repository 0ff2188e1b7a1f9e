#pragma once
// Congratulates the winner of a new best time on a preset level and takes the winner's name,
// which goes into that level's record however the dialog is closed.
#include "toolkit/Dialog.h"

class dlgCongrat : public tk::DialogForm {
public:
    dlgCongrat();
    void Form_Load() override;
    void Form_Unload(int16_t& Cancel) override;
    void cmdOk_Click();

    // In tab order.
    tk::TextBox& Text1 = AddTextBox(8, 80, 177, 19);
    tk::CommandButton& cmdOk = AddCommandButton("OK", 104, 120, 81, 25);
    tk::Label& Label1 = AddLabel("", 8, 16, 177, 41);
};
