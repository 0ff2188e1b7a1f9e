// The congratulations dialog: its text for each level, and the name it stores however it closes.
#include "DlgDriver.h"
#include "settings/dlgCongrat.h"
#include "settings/modSettings.h"

#include <gtest/gtest.h>

namespace {
using namespace modSettings;
using dlgtest::Key;
using dlgtest::ShowDriven;
using dlgtest::Type;

void SetRecords()
{
    Records = {RecordEntry{5, "Первый"}, RecordEntry{50, "Второй"}, RecordEntry{500, "Третий"}};
}

TEST(dlgCongrat, TextByLevelWithTheNameSelectedWhole)
{
    const std::pair<int16_t, const char*> cases[] = {
        {0, "Поздравляю Вы стали чемпионом среди новичков.\r\nВведите свое имя:"},
        {1, "Поздравляю Вы стали чемпионом среди любителей.\r\nВведите свое имя:"},
        {2, "Поздравляю Вы стали чемпионом среди профессионалов.\r\nВведите свое имя:"},
        {3, "Поздравляю Вы стали чемпионом среди \r\nВведите свое имя:"},
    };
    for (const auto& [rang, text] : cases) {
        SCOPED_TRACE(rang);
        Rang = rang;
        dlgCongrat dialog;
        dialog.Form_Load();
        EXPECT_EQ(dialog.Label1.Caption(), text);
        EXPECT_EQ(dialog.Text1.Text(), "Неизвестен");
        EXPECT_EQ(dialog.Text1.SelStart(), 0);
        EXPECT_EQ(dialog.Text1.SelLength(), 10);
    }
}

struct Closing {
    const char* name;
    std::function<void(QWidget*, dlgCongrat&)> use;
    const char* stored;
};

TEST(dlgCongrat, StoresTheNameForTheCurrentLevelOnEveryClose)
{
    const Closing cases[] = {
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
        SetRecords();
        Rang = 1;
        dlgCongrat dialog;
        ShowDriven(dialog, [&](QWidget* w) {
            EXPECT_EQ(dialog.ActiveControl(), &dialog.Text1);
            c.use(w, dialog);
        });
        EXPECT_EQ(Records[1].Name, c.stored);
        EXPECT_EQ(Records[1].Time, 50);
        EXPECT_EQ(Records[0].Name, "Первый");
        EXPECT_EQ(Records[2].Name, "Третий");
    }
}

TEST(dlgCongrat, EscDoesNothing)
{
    SetRecords();
    Rang = 2;
    dlgCongrat dialog;
    bool openAfterEsc = false;
    ShowDriven(dialog, [&](QWidget* w) {
        Key(w, Qt::Key_Escape);
        QCoreApplication::processEvents();
        openAfterEsc = dialog.Loaded() && w->isVisible();
        Type(w, "Оля");
        Key(w, Qt::Key_Return);
    });
    EXPECT_TRUE(openAfterEsc);
    EXPECT_EQ(Records[2].Name, "Оля");
}

TEST(dlgCongrat, CustomLevelHasNoRecordToWrite)
{
    SetRecords();
    Rang = 3;
    dlgCongrat dialog;
    ShowDriven(dialog, [&](QWidget* w) { Key(w, Qt::Key_Return); });
    EXPECT_EQ(Records[0].Name, "Первый");
    EXPECT_EQ(Records[1].Name, "Второй");
    EXPECT_EQ(Records[2].Name, "Третий");
}

}
