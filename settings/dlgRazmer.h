#pragma once
// The custom board dialog: height, width and mine count, clamped to what a board allows when
// accepted. It works on the settings directly and keeps nothing of its own.
#include "toolkit/Dialog.h"

class dlgRazmer : public tk::DialogForm {
public:
    dlgRazmer();
    void Form_Load() override;
    void cmdOk_Click();
    void cmdCancel_Click();

    // In tab order.
    tk::Label& Label1 = AddLabel("&Высота:", 16, 16, 49, 17);
    tk::TextBox& Text1 = AddTextBox(96, 16, 81, 19);
    tk::Label& Label2 = AddLabel("&Ширина:", 16, 48, 49, 17);
    tk::TextBox& Text2 = AddTextBox(96, 48, 81, 19);
    tk::Label& Label3 = AddLabel("&Число мин:", 16, 80, 65, 17);
    tk::TextBox& Text3 = AddTextBox(96, 80, 81, 19);
    tk::CommandButton& cmdOk = AddCommandButton("OK", 192, 16, 73, 25);
    tk::CommandButton& cmdCancel = AddCommandButton("Отмена", 192, 48, 73, 25);
};
