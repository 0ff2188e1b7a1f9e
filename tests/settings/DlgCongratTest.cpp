// The congratulations dialog: its text for each level, and the name it hands back however it
// closes.
#include "DlgDriver.h"
#include "settings/dlgCongrat.h"
#include "settings/modSettings.h"

#include <gtest/gtest.h>

namespace {
using namespace modSettings;
using dlgtest::EditDriven;
using dlgtest::Key;
using dlgtest::Type;

// The three names and times all differ, so a write to the wrong level shows. Level 3 is allowed
// here although Records ends at index 2.
Settings Winner(int16_t rang)
{
    Settings s;
    s.SizeX = s.SizeY = 16, s.KolMines = 40;
    s.Rang = rang;
    s.Records = {{{5, "Первый"}, {50, "Второй"}, {500, "Третий"}}};
    return s;
}

// The settings given with one name changed.
Settings Named(Settings s, size_t level, const char* name)
{
    s.Records[level].Name = name;
    return s;
}

TEST(dlgCongrat, TextByLevelWithTheNameSelectedWhole)
{
    // Level 3 has no word of its own: the sentence then ends in a blank before the line break.
    const std::pair<int16_t, const char*> cases[] = {
        {0, "Поздравляю Вы стали чемпионом среди новичков.\r\nВведите свое имя:"},
        {1, "Поздравляю Вы стали чемпионом среди любителей.\r\nВведите свое имя:"},
        {2, "Поздравляю Вы стали чемпионом среди профессионалов.\r\nВведите свое имя:"},
        {3, "Поздравляю Вы стали чемпионом среди \r\nВведите свое имя:"},
    };
    for (const auto& [rang, text] : cases) {
        SCOPED_TRACE(rang);
        dlgCongrat dialog(Winner(rang));
        dialog.Form_Load();
        EXPECT_EQ(dialog.Label1.Caption(), text);
        // The box offers the default name, not the one stored for the level, such as "Первый" for
        // level 0.
        EXPECT_EQ(dialog.Text1.Text(), "Неизвестен");
        EXPECT_EQ(dialog.Text1.SelStart(), 0);
        // The length counts characters, not bytes: the ten Cyrillic letters take 20 bytes in
        // UTF-8.
        EXPECT_EQ(dialog.Text1.SelLength(), 10);
    }
}

struct CongratClosing {
    const char* name;
    std::function<void(QWidget*, dlgCongrat&)> use;
    const char* stored;
};

TEST(dlgCongrat, HandsBackTheNameForTheCurrentLevelOnEveryClose)
{
    const CongratClosing cases[] = {
        {"typing replaces the selection, Enter closes", [](QWidget* w, dlgCongrat&) { Type(w, "Вася"); Key(w, Qt::Key_Return); },
         "Вася"},
        {"OK with the name untouched", [](QWidget*, dlgCongrat& d) { d.cmdOk.Press(); }, "Неизвестен"},
        {"close button", [](QWidget* w, dlgCongrat&) { Type(w, "Петя"); dlgtest::CloseFromCaptionBar(w); }, "Петя"},
        {"cleared box", [](QWidget* w, dlgCongrat&) { Key(w, Qt::Key_Delete); Key(w, Qt::Key_Return); }, ""},
        {"markup and blanks as typed", [](QWidget* w, dlgCongrat&) { Type(w, " <b>A&B</b> "); Key(w, Qt::Key_Enter); },
         " <b>A&B</b> "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = EditDriven<dlgCongrat>(Winner(1), [&](dlgCongrat& dialog, QWidget* w) {
            // Type and Key send to whatever has the focus, so the cases work only if the dialog
            // opens with the name box active. Its text is selected whole, which is why typing
            // replaces it and a single Delete empties it.
            EXPECT_EQ(dialog.ActiveControl(), &dialog.Text1);
            c.use(w, dialog);
        });
        ASSERT_TRUE(result.has_value());
        // Comparing whole settings also shows that the time of 50, the other two records and the
        // board came back untouched.
        EXPECT_EQ(*result, Named(Winner(1), 1, c.stored)) << "the name of level 1 only";
    }
}

TEST(dlgCongrat, EscDoesNothing)
{
    bool openAfterEsc = false;
    const auto result = EditDriven<dlgCongrat>(Winner(2), [&](dlgCongrat& dialog, QWidget* w) {
        Key(w, Qt::Key_Escape);
        // A close that Esc had put in the event queue would run here, before the dialog is looked
        // at.
        QCoreApplication::processEvents();
        openAfterEsc = dialog.Loaded() && w->isVisible();
        Type(w, "Оля");
        // The dialog is still open after Esc and has to be closed by the steps, or Edit would not
        // return until the guard timer steps in.
        Key(w, Qt::Key_Return);
    });
    EXPECT_TRUE(openAfterEsc);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->Records[2].Name, "Оля");
}

TEST(dlgCongrat, CustomLevelHasNoRecordToWrite)
{
    // Enter closes the dialog as on other levels, but Rang 3 has no element in Records, so Edit
    // must give back nothing.
    const auto result = EditDriven<dlgCongrat>(Winner(3), [](dlgCongrat&, QWidget* w) { Key(w, Qt::Key_Return); });
    EXPECT_FALSE(result.has_value());
}

}
