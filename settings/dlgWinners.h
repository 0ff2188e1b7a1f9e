#pragma once
// The best times of the three preset levels, with a button that resets all of them.
#include "toolkit/Dialog.h"

#include <array>

class dlgWinners : public tk::DialogForm {
public:
    dlgWinners();
    void Form_Load() override;
    void cmdOk_Click();
    void cmdReset_Click();

    // In tab order.
    tk::CommandButton& cmdOk = AddCommandButton("OK", 240, 112, 65, 25);
    tk::CommandButton& cmdReset = AddCommandButton("Сброс результатов", 120, 112, 113, 25);
    tk::Frame& Frame1 = AddFrame("Победители по разрядам", 8, 8, 297, 97);
    std::array<tk::Label*, 3> Label1{};   // level names
    std::array<tk::Label*, 3> Label2{};   // times
    std::array<tk::Label*, 3> Label3{};   // names of the holders
};
