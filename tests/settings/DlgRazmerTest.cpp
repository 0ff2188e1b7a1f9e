// The custom board dialog: what it shows, how it clamps, and which ways of closing hand back
// the edited board.
#include "DlgDriver.h"
#include "settings/dlgRazmer.h"
#include "settings/modSettings.h"

#include <gtest/gtest.h>

namespace {
using namespace modSettings;
using dlgtest::EditDriven;
using dlgtest::Key;
using dlgtest::Type;

// Height comes before width, in the order of the boxes Text1 and Text2. The level and records are
// filled in so that comparisons of whole settings notice if the dialog alters them.
Settings Board(int16_t height, int16_t width, int16_t mines)
{
    Settings s;
    s.SizeY = height, s.SizeX = width, s.KolMines = mines;
    s.Rang = 3;
    s.Records = {{{5, "Первый"}, {50, "Второй"}, {500, "Третий"}}};
    return s;
}

TEST(dlgRazmer, OpensWithThePlainDigitsOfTheSettings)
{
    // Three different numbers, so that two boxes swapped by mistake would not pass.
    dlgRazmer dialog(Board(16, 30, 99));
    dialog.Form_Load();
    EXPECT_EQ(dialog.Text1.Text(), "16");
    EXPECT_EQ(dialog.Text2.Text(), "30");
    EXPECT_EQ(dialog.Text3.Text(), "99");
}

struct BoxEntry {
    const char *height, *width, *mines;
    int16_t SizeY, SizeX, KolMines;
};

TEST(dlgRazmer, OkClampsTheEntries)
{
    // Height is held to 8..20 and width to 8..30, and only then mines to 10..(height - 1) * (width
    // - 1). For 20 by 30 that is 19 * 29 = 551, so 1000 becomes 551. Empty or unreadable text
    // counts as 0 and ends at the lower limit, and 16.9 loses its fraction.
    const BoxEntry cases[] = {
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
        const Settings given = Board(9, 9, 10);
        // Form_Load is not called: the boxes hold just the case's text, and the click handler is
        // run directly, with no window.
        dlgRazmer dialog(given);
        dialog.Text1.SetText(c.height);
        dialog.Text2.SetText(c.width);
        dialog.Text3.SetText(c.mines);
        dialog.cmdOk_Click();
        ASSERT_TRUE(dialog.Result().has_value());
        Settings expected = given;   // the rest of the settings as they came
        expected.SizeY = c.SizeY, expected.SizeX = c.SizeX, expected.KolMines = c.KolMines;
        EXPECT_EQ(*dialog.Result(), expected);
    }
}

// The flag accepted tells whether Edit must return a board or nothing.
struct RazmerClosing {
    const char* name;
    std::function<void(QWidget*, dlgRazmer&)> close;
    bool accepted;
};

TEST(dlgRazmer, OnlyEnterAndOkHandBackTheEdits)
{
    // The boxes are edited before each way of closing, so an empty result means that real edits
    // were dropped.
    const RazmerClosing cases[] = {
        {"Отмена", [](QWidget*, dlgRazmer& d) { d.cmdCancel.Press(); }, false},
        {"Esc", [](QWidget* w, dlgRazmer&) { Key(w, Qt::Key_Escape); }, false},
        {"close button", [](QWidget* w, dlgRazmer&) { dlgtest::CloseFromCaptionBar(w); }, false},
        {"Enter", [](QWidget* w, dlgRazmer&) { Key(w, Qt::Key_Return); }, true},
        {"OK", [](QWidget*, dlgRazmer& d) { d.cmdOk.Press(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = EditDriven<dlgRazmer>(Board(16, 30, 99), [&](dlgRazmer& dialog, QWidget* w) {
            // Every box takes its text from the keyboard, replacing what was there.
            for (const char* text : {"12", "15", "40"}) {
                // Selecting all first makes the typed text replace the old digits, whatever
                // selection the box has when it gets the focus.
                QTest::keyClick(w->focusWidget(), Qt::Key_A, Qt::ControlModifier);
                Type(w, text);
                // Tab carries the loop to the next box, so the three texts land in height, width
                // and mines.
                Key(w, Qt::Key_Tab);
            }
            // The third Tab has left the focus on the OK button. Going back to a box makes the
            // Enter case test the dialog's default button, not a key press on OK itself.
            dialog.Text1.SetFocus();
            c.close(w, dialog);
        });
        if (c.accepted) {
            ASSERT_TRUE(result.has_value());
            // 40 mines is under the limit of 11 * 14 = 154, so nothing is clamped and the typed
            // numbers come back as they are.
            EXPECT_EQ(*result, Board(12, 15, 40));
        } else {
            EXPECT_FALSE(result.has_value());
        }
    }
}

TEST(dlgRazmer, TabOrderAndAccessKeysReachTheBoxes)
{
    // The lists are filled while the dialog is open and compared after it has closed. Only the
    // addresses are compared, nothing is read through them.
    std::vector<tk::Control*> byTab, byKey, tabs, keys;
    EditDriven<dlgRazmer>(Board(8, 8, 10), [&](dlgRazmer& dialog, QWidget* w) {
        byTab.push_back(dialog.ActiveControl());
        // The control active at the start and five Tabs make six entries. The last must be Text1
        // again, which shows that the order wraps around.
        for (int i = 0; i < 5; ++i) {
            Key(w, Qt::Key_Tab);
            byTab.push_back(dialog.ActiveControl());
        }
        // The letters are not in tab order, so a key that merely moved the focus on to the next
        // control would be noticed.
        for (char16_t letter : {u'Ш', u'Ч', u'В'}) {
            dlgtest::AltKey(w, letter);
            byKey.push_back(dialog.ActiveControl());
        }
        tabs = {&dialog.Text1, &dialog.Text2, &dialog.Text3, &dialog.cmdOk, &dialog.cmdCancel, &dialog.Text1};
        keys = {&dialog.Text2, &dialog.Text3, &dialog.Text1};
        dialog.cmdCancel.Press();
    });
    // If the steps had not run, the lists would all be empty and equal, and the comparisons below
    // would pass for nothing.
    ASSERT_EQ(tabs.size(), 6u);
    EXPECT_EQ(byTab, tabs);
    EXPECT_EQ(byKey, keys);
}

}
