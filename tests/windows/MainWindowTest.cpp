// The game window over the real system: its client area is exactly the size asked for, below
// the menu bar as the system really draws it, also when the bar needs more than one line; and
// its menus open from the keys of their Cyrillic access letters with a Latin layout on, and its
// keys are known by their place, or by what they type where the system knows no place. A close
// request while a dialog is open waits for the dialog's result.
#include "TestServices.h"
#include "native/WindowCalls.h"
#include "toolkit/App.h"
#include "toolkit/Dialog.h"
#include "toolkit/MainForm.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

// The test prefix has the US layout: "b" is typed by the key of "И", "," by that of "Б", "h" by
// that of "Р", "s" by that of "Ы".
TEST(MainWindowTest, AKeyWithoutALatinAccessLetterChoosesByTheRussianLetterAtItsPlace)
{
    test_services::Services services;
    tk::MainForm form(services.env);
    form.SetCaption("Ключи меню");
    tk::Menu& game = form.AddMenu("&Игра");
    game.AddItem("Новая &игра", [] {}, "F2");
    game.AddSeparator();
    game.AddItem("По&бедители...", [] {});
    game.AddItem("В&ыход", [] {});
    form.AddMenu("Сп&равка").AddItem("&О игре", [] {});
    void* hwnd = test_native::FindGameWindow("Ключи меню");
    ASSERT_NE(hwnd, nullptr);

    const struct {
        wchar_t typed;
        int menu, chosen;
    } cases[] = {
        {L'b', -1, 0}, {L'B', -1, 0}, {L'h', -1, 1}, {L'q', -1, -1}, {L'1', -1, -1},
        {L'b', 0, 0},  {L',', 0, 2},  {L's', 0, 3},  {L'j', 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(test_native::MenuCharChoice(hwnd, c.typed, c.menu), c.chosen) << char(c.typed) << " in menu " << c.menu;
}

class KeyForm : public tk::MainForm {
public:
    using tk::MainForm::MainForm;
    std::vector<std::pair<bool, tk::Key>> keys;   // down, key
    void Form_KeyDown(tk::Key key, int16_t, bool) override { keys.emplace_back(true, key); }
    void Form_KeyUp(tk::Key key, int16_t) override { keys.emplace_back(false, key); }
};

TEST(MainWindowTest, AKeyAtAPlaceTheSystemDoesNotKnowMarksByWhatItTypes)
{
    using K = tk::Key;
    const struct {
        int scanCode;
        unsigned virtualKey;
        wchar_t typed;
        K key;
    } cases[] = {
        {0x32, 'M', L'm', K::M},      // the place of M, whatever it types
        {0x32, 'M', L'ь', K::M},
        {0x7E, 0xDF, L'ь', K::M},     // a Russian layout the system has no table for
        {0x7E, 0xDF, L'Ь', K::M},
        {0x60, 0xDF, L'm', K::M},
        {0x7E, 0xDF, L'ж', K::None},
        {0x7E, 0xDF, 0, K::None},
        {0x27, 0xBA, L'm', K::None},  // a layout that types m elsewhere: the place tells
    };
    test_services::Services services;
    KeyForm form(services.env);
    form.SetCaption("Ключи поля");
    void* hwnd = test_native::FindGameWindow("Ключи поля");
    ASSERT_NE(hwnd, nullptr);
    for (const auto& c : cases) {
        form.keys.clear();
        test_native::SendKey(hwnd, true, c.scanCode, c.virtualKey, c.typed);
        test_native::SendKey(hwnd, false, c.scanCode, c.virtualKey, 0);
        using Events = std::vector<std::pair<bool, K>>;
        const Events expected = c.key == K::None ? Events{} : Events{{true, c.key}, {false, c.key}};
        EXPECT_EQ(form.keys, expected)
            << "scan code " << c.scanCode << ", typed " << int(c.typed);
    }
}

}

int main(int argc, char** argv)
{
    if (!test_native::UseADesktopOfItsOwn()) return 1;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
