// The game window over the real system: its client area is exactly the size asked for, below
// the menu bar as the system really draws it, also when the bar needs more than one line.
#include "TestServices.h"
#include "toolkit/App.h"
#include "toolkit/Dialog.h"
#include "toolkit/MainForm.h"

#include <gtest/gtest.h>

#include <string>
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


// A close request (the console closing, the session ending) while a dialog is open: the dialog
// closes as its close button would, and the window unloads only after the dialog's Show has
// returned, so that what the dialog handed back is what the window stores.
TEST(MainWindowTest, AClosingWhileADialogIsOpenUnloadsAfterTheDialogReturns)
{
    struct Named : tk::DialogForm {
        Named()
        {
            SetCaption("Имя");
            SetClientSize(200, 80);
        }
        void Form_Unload(int16_t&) override { result = Text1.Text(); }
        tk::TextBox& Text1 = AddTextBox(8, 8, 120, 19);
        std::string result;
    };
    struct Game : tk::MainForm {
        using tk::MainForm::MainForm;
        void Form_Unload(int16_t&) override { storedName = name.empty() ? "(nothing yet)" : name; }
        std::string name, storedName;
    };

    int argc = 1;
    char program[] = "test";
    char* argv[] = {program, nullptr};
    tk::Application app(argc, argv);
    test_services::Services services;
    Game game(services.env);
    game.SetClientSize(152, 195);
    game.Show();
    Named dialog;
    services.env.dialogShown = [&](tk::DialogForm& shown) {
        static_cast<Named&>(shown).Text1.SetText("Keys");
        game.Unload();
    };
    dialog.Show(game);
    EXPECT_EQ(dialog.result, "Keys") << "the dialog closed as its close button would";
    EXPECT_TRUE(game.Loaded()) << "still loaded while the dialog's Show was running";
    game.name = dialog.result;
    app.Exec();
    EXPECT_FALSE(game.Loaded());
    EXPECT_EQ(game.storedName, "Keys");
}
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
