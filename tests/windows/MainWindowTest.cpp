// The game window over the real system: its client area is exactly the size asked for, below
// the menu bar as the system really draws it, also when the bar needs more than one line.
#include "TestServices.h"
#include "toolkit/MainForm.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

std::pair<int, int> ClientOf(const tk::MainForm& form) { return {form.ClientWidth(), form.ClientHeight()}; }

TEST(MainWindowTest, TheClientAreaIsExactlyTheBoardsBelowTheRealMenuBar)
{
    test_services::Services services;
    tk::MainForm form(services.env);
    form.AddMenu("&Игра").AddItem("Новая &игра", [] {});
    form.SetClientSize(152, 195);
    EXPECT_EQ(ClientOf(form), std::pair(152, 195));
    const int oneLine = form.Height();
    EXPECT_GT(oneLine, 195);
    form.SetClientSize(504, 387);   // the largest board
    EXPECT_EQ(ClientOf(form), std::pair(504, 387));
    EXPECT_EQ(form.Height() - 387, oneLine - 195) << "the frame and the bar stay as they were";
}

TEST(MainWindowTest, AMenuBarThatWrapsTakesNothingFromTheClientArea)
{
    test_services::Services services;
    tk::MainForm form(services.env);
    form.SetClientSize(152, 195);
    for (const char* caption : {"&Игра", "&Правка", "&Вид", "&Сервис", "&Окно", "&Справка", "&Разное"})
        form.AddMenu(caption).AddItem("Пункт", [] {});
    EXPECT_EQ(ClientOf(form), std::pair(152, 195)) << "seven menus do not fit on one line 152 pixels wide";
}

}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
