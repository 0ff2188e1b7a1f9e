// The best-times dialog: the rows it shows, the reset that shows at once and is handed back
// however the dialog then closes, and names shown exactly as typed.
#include "DlgDriver.h"
#include "settings/dlgWinners.h"
#include "settings/modSettings.h"
#include "toolkit/qt/DialogImpl.h"

#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

namespace {
using namespace modSettings;
using dlgtest::EditDriven;
using dlgtest::Key;

// Returns copies of the texts, so they can be compared after the dialog and its labels are gone.
std::vector<std::string> Captions(const std::array<tk::Label*, 3>& labels)
{
    return {labels[0]->Caption(), labels[1]->Caption(), labels[2]->Caption()};
}

using Texts = std::vector<std::string>;

// The board and level are set as well, so that comparing whole settings shows whether the dialog
// touched anything besides the records.
Settings WithRecords(std::array<RecordEntry, 3> records)
{
    Settings s;
    s.SizeX = 30, s.SizeY = 16, s.KolMines = 99, s.Rang = 2;
    s.Records = std::move(records);
    return s;
}

// Trimming concerns the number alone: 7 appears as "7 сек." with no blank in front, while the name
// " Оля " keeps its blanks.
TEST(dlgWinners, ShowsEveryRecordTrimmedWithSeconds)
{
    // A level without a win is not shown specially: its 999 and the default name appear like any
    // other record.
    dlgWinners fresh(WithRecords({{{999, "Неизвестен"}, {999, "Неизвестен"}, {999, "Неизвестен"}}}));
    fresh.Form_Load();
    EXPECT_EQ(Captions(fresh.Label1), (Texts{"Салаги:", "Крабы:", "Флагманы:"}));
    EXPECT_EQ(Captions(fresh.Label2), (Texts{"999 сек.", "999 сек.", "999 сек."}));
    EXPECT_EQ(Captions(fresh.Label3), (Texts{"Неизвестен", "Неизвестен", "Неизвестен"}));

    // A time of 0 and an empty name are ordinary values here and must not be replaced by the
    // defaults.
    dlgWinners held(WithRecords({{{7, "Вася"}, {0, ""}, {123, " Оля "}}}));
    held.Form_Load();
    EXPECT_EQ(Captions(held.Label2), (Texts{"7 сек.", "0 сек.", "123 сек."}));
    EXPECT_EQ(Captions(held.Label3), (Texts{"Вася", "", " Оля "}));
}

struct WinnersClosing {
    const char* name;
    std::function<void(QWidget*, dlgWinners&)> close;
};

TEST(dlgWinners, ResetShowsAtOnceAndIsHandedBackHoweverTheDialogCloses)
{
    const Settings held = WithRecords({{{11, "Аня"}, {22, "Боря"}, {33, "Вера"}}});
    // The expected settings start as a copy of those given and change in the records only, so the
    // reset must leave board and level alone.
    Settings reset = held;
    reset.Records = {{{999, "Неизвестен"}, {999, "Неизвестен"}, {999, "Неизвестен"}}};
    // Enter acts on the focused control, so that case moves the focus to OK first, away from
    // wherever the reset left it.
    const WinnersClosing cases[] = {
        {"OK", [](QWidget*, dlgWinners& d) { d.cmdOk.Press(); }},
        {"Enter", [](QWidget* w, dlgWinners& d) { d.cmdOk.SetFocus(); Key(w, Qt::Key_Return); }},
        {"close button", [](QWidget* w, dlgWinners&) { dlgtest::CloseFromCaptionBar(w); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Texts timesAfterReset, namesAfterReset;
        bool stayedOpen = false;
        const auto result = EditDriven<dlgWinners>(held, [&](dlgWinners& dialog, QWidget* w) {
            dialog.cmdReset.Press();
            // State and captions are taken between the reset and the close, while the labels still
            // exist. The new rows must be visible before any closing step has run.
            stayedOpen = dialog.Loaded() && w->isVisible();
            timesAfterReset = Captions(dialog.Label2);
            namesAfterReset = Captions(dialog.Label3);
            Key(w, Qt::Key_Escape);   // no cancel button: nothing happens
            c.close(w, dialog);
        });
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(timesAfterReset, (Texts{"999 сек.", "999 сек.", "999 сек."}));
        EXPECT_EQ(namesAfterReset, (Texts{"Неизвестен", "Неизвестен", "Неизвестен"}));
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, reset);
    }
}

TEST(dlgWinners, WithoutAResetNothingIsHandedBack)
{
    Texts times;
    // OK is pressed through Enter here too, yet the result is empty: it is the reset that makes
    // the dialog hand settings back, not the way it closes.
    const auto result = EditDriven<dlgWinners>(WithRecords({{{11, "Аня"}, {22, "Боря"}, {33, "Вера"}}}),
                                               [&](dlgWinners& dialog, QWidget* w) {
                                                   times = Captions(dialog.Label2);
                                                   // Return is sent to the focused control, so this
                                                   // also explains why it closes the dialog without a
                                                   // SetFocus before it.
                                                   EXPECT_EQ(dialog.ActiveControl(), &dialog.cmdOk);
                                                   Key(w, Qt::Key_Return);
                                               });
    EXPECT_EQ(times, (Texts{"11 сек.", "22 сек.", "33 сек."}));
    EXPECT_FALSE(result.has_value());
}

// How far to the right the label's text reaches, in pixels.
int InkWidth(QLabel* label)
{
    // The widget is drawn to an image and every pixel is tested. The column of the rightmost dark
    // one, plus one, is the width. Grey runs from 0 for black to 255 for white, so pale smoothed
    // edges under the threshold of darkness are not counted.
    const QImage image = label->grab().toImage();
    // Starting from -1 makes a label without a dark pixel come out as width 0.
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 96) right = std::max(right, x);
    return right + 1;
}

TEST(dlgWinners, NamesAreShownLiterally)
{
    // The names cover tags, a single ampersand, a doubled one and one at the end, the places where
    // markup or access keys would change the text.
    const char* const names[] = {"<b>Вася</b>", "A&B", "&&x&"};
    EditDriven<dlgWinners>(WithRecords({{{1, names[0]}, {2, names[1]}, {3, names[2]}}}), [&](dlgWinners& dialog, QWidget*) {
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(names[i]);
            auto* label = qobject_cast<QLabel*>(tk::WidgetOf(dialog, *dialog.Label3[i]));
            // A failed ASSERT leaves only this lambda. The dialog then stays open until the guard
            // timer in EditDriven unloads it.
            ASSERT_NE(label, nullptr);
            // The caption alone proves little, since it is the text as set. What the player sees
            // is measured from the pixels below.
            EXPECT_EQ(dialog.Label3[i]->Caption(), names[i]);
            // Markup would drop the tags, an access key the "&": either makes the text shorter.
            const int expected = label->fontMetrics().horizontalAdvance(QString::fromUtf8(names[i]));
            // The advance includes the blank margins around the glyphs and the ink does not, hence
            // the two pixels of slack.
            EXPECT_NEAR(InkWidth(label), expected, 2);
        }
        dialog.cmdOk.Press();
    });
}

}
