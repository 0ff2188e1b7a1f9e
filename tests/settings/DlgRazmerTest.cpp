// The custom board dialog: what it shows, how it clamps, and which ways of closing keep the
// settings as they were.
#include "DlgDriver.h"
#include "settings/dlgRazmer.h"
#include "settings/modSettings.h"

#include <gtest/gtest.h>

namespace {
using namespace modSettings;
using dlgtest::Key;
using dlgtest::ShowDriven;
using dlgtest::Type;

void SetBoard(int16_t height, int16_t width, int16_t mines)
{
    SizeY = height, SizeX = width, KolMines = mines;
}

TEST(dlgRazmer, OpensWithThePlainDigitsOfTheSettings)
{
    SetBoard(16, 30, 99);
    dlgRazmer dialog;
    dialog.Form_Load();
    EXPECT_EQ(dialog.Text1.Text(), "16");
    EXPECT_EQ(dialog.Text2.Text(), "30");
    EXPECT_EQ(dialog.Text3.Text(), "99");
}

struct Entry {
    const char *height, *width, *mines;
    int16_t SizeY, SizeX, KolMines;
};

TEST(dlgRazmer, OkClampsTheEntries)
{
    const Entry cases[] = {
        {"5", "40", "5", 8, 30, 10},
        {"20", "30", "1000", 20, 30, 551},
        {"8", "8", "60", 8, 8, 49},
        {"", "", "", 8, 8, 10},
        {"16.9", "-4", "9", 16, 8, 10},
        {"30", "10", "200", 20, 10, 171},     // the mine limit follows the clamped height
        {"12", "9", "abc", 12, 9, 10},
        {"1e9", "99999", "40000", 20, 30, 551},   // too big for 16 bits: no wrap to negative
        {"-99999", "-1e9", "-40000", 8, 8, 10},
        {"10", "10", "81", 10, 10, 81},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.height) + " / " + c.width + " / " + c.mines);
        SetBoard(9, 9, 10);
        dlgRazmer dialog;
        dialog.Text1.SetText(c.height);
        dialog.Text2.SetText(c.width);
        dialog.Text3.SetText(c.mines);
        dialog.cmdOk_Click();
        EXPECT_EQ(SizeY, c.SizeY);
        EXPECT_EQ(SizeX, c.SizeX);
        EXPECT_EQ(KolMines, c.KolMines);
    }
}

struct Closing {
    const char* name;
    std::function<void(QWidget*, dlgRazmer&)> close;
    bool accepted;
};

TEST(dlgRazmer, OnlyEnterAndOkAcceptTheEdits)
{
    const Closing cases[] = {
        {"Отмена", [](QWidget*, dlgRazmer& d) { d.cmdCancel.Press(); }, false},
        {"Esc", [](QWidget* w, dlgRazmer&) { Key(w, Qt::Key_Escape); }, false},
        {"close button", [](QWidget* w, dlgRazmer&) { dlgtest::CloseFromCaptionBar(w); }, false},
        {"Enter", [](QWidget* w, dlgRazmer&) { Key(w, Qt::Key_Return); }, true},
        {"OK", [](QWidget*, dlgRazmer& d) { d.cmdOk.Press(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetBoard(16, 30, 99);
        dlgRazmer dialog;
        ShowDriven(dialog, [&](QWidget* w) {
            // Every box takes its text from the keyboard, replacing what was there.
            for (const char* text : {"12", "15", "40"}) {
                QTest::keyClick(w->focusWidget(), Qt::Key_A, Qt::ControlModifier);
                Type(w, text);
                Key(w, Qt::Key_Tab);
            }
            dialog.Text1.SetFocus();
            c.close(w, dialog);
        });
        if (c.accepted) {
            EXPECT_EQ(SizeY, 12);
            EXPECT_EQ(SizeX, 15);
            EXPECT_EQ(KolMines, 40);
        } else {
            EXPECT_EQ(SizeY, 16);
            EXPECT_EQ(SizeX, 30);
            EXPECT_EQ(KolMines, 99);
        }
    }
}

TEST(dlgRazmer, TabOrderAndAccessKeysReachTheBoxes)
{
    SetBoard(8, 8, 10);
    dlgRazmer dialog;
    std::vector<tk::Control*> byTab, byKey;
    ShowDriven(dialog, [&](QWidget* w) {
        byTab.push_back(dialog.ActiveControl());
        for (int i = 0; i < 5; ++i) {
            Key(w, Qt::Key_Tab);
            byTab.push_back(dialog.ActiveControl());
        }
        for (char16_t letter : {u'Ш', u'Ч', u'В'}) {
            dlgtest::AltKey(w, letter);
            byKey.push_back(dialog.ActiveControl());
        }
        dialog.cmdCancel.Press();
    });
    const std::vector<tk::Control*> tabs{&dialog.Text1, &dialog.Text2, &dialog.Text3, &dialog.cmdOk,
                                         &dialog.cmdCancel, &dialog.Text1};
    EXPECT_EQ(byTab, tabs);
    const std::vector<tk::Control*> keys{&dialog.Text2, &dialog.Text3, &dialog.Text1};
    EXPECT_EQ(byKey, keys);
}

}
