// The best-times dialog: the rows it shows, the reset that shows at once and stays in memory
// only, and names shown exactly as typed.
#include "DlgDriver.h"
#include "settings/dlgWinners.h"
#include "settings/modSettings.h"
#include "toolkit/App.h"
#include "toolkit/qt/DialogImpl.h"
#include "toolkit/SettingsStore.h"
#include "toolkit/Testing.h"

#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

namespace {
using namespace modSettings;
using dlgtest::Key;
using dlgtest::ShowDriven;

std::vector<std::string> Captions(const std::array<tk::Label*, 3>& labels)
{
    return {labels[0]->Caption(), labels[1]->Caption(), labels[2]->Caption()};
}

using Texts = std::vector<std::string>;

TEST(dlgWinners, ShowsEveryRecordTrimmedWithSeconds)
{
    Records = {RecordEntry{999, "Неизвестен"}, RecordEntry{999, "Неизвестен"}, RecordEntry{999, "Неизвестен"}};
    dlgWinners fresh;
    fresh.Form_Load();
    EXPECT_EQ(Captions(fresh.Label1), (Texts{"Салаги:", "Крабы:", "Флагманы:"}));
    EXPECT_EQ(Captions(fresh.Label2), (Texts{"999 сек.", "999 сек.", "999 сек."}));
    EXPECT_EQ(Captions(fresh.Label3), (Texts{"Неизвестен", "Неизвестен", "Неизвестен"}));

    Records = {RecordEntry{7, "Вася"}, RecordEntry{0, ""}, RecordEntry{123, " Оля "}};
    dlgWinners held;
    held.Form_Load();
    EXPECT_EQ(Captions(held.Label2), (Texts{"7 сек.", "0 сек.", "123 сек."}));
    EXPECT_EQ(Captions(held.Label3), (Texts{"Вася", "", " Оля "}));
}

TEST(dlgWinners, ResetShowsAtOnceStaysAfterReopeningAndLeavesTheStore)
{
    Records = {RecordEntry{11, "Аня"}, RecordEntry{22, "Боря"}, RecordEntry{33, "Вера"}};
    SaveSettings();
    tk::FlushSettings();

    dlgWinners first;
    Texts timesAfterReset, namesAfterReset;
    bool stayedOpen = false;
    ShowDriven(first, [&](QWidget* w) {
        first.cmdReset.Press();
        stayedOpen = first.Loaded() && w->isVisible();
        timesAfterReset = Captions(first.Label2);
        namesAfterReset = Captions(first.Label3);
        Key(w, Qt::Key_Escape);   // no cancel button: nothing happens
        first.cmdOk.Press();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(timesAfterReset, (Texts{"999 сек.", "999 сек.", "999 сек."}));
    EXPECT_EQ(namesAfterReset, (Texts{"Неизвестен", "Неизвестен", "Неизвестен"}));
    for (const auto& r : Records) {
        EXPECT_EQ(r.Time, 999);
        EXPECT_EQ(r.Name, "Неизвестен");
    }

    dlgWinners again;
    Texts timesReopened;
    ShowDriven(again, [&](QWidget* w) {
        timesReopened = Captions(again.Label2);
        EXPECT_EQ(again.ActiveControl(), &again.cmdOk);
        Key(w, Qt::Key_Return);
    });
    EXPECT_EQ(timesReopened, (Texts{"999 сек.", "999 сек.", "999 сек."}));

    tk::ResetSettingsCache();   // read the file itself
    const std::string app = tk::AppExeName();
    EXPECT_EQ(GetSetting(app, "Records", "Name0", ""), "Аня");
    EXPECT_EQ(GetSetting(app, "Records", "Time2", ""), " 33");
}

// How far to the right the label's text reaches, in pixels.
int InkWidth(QLabel* label)
{
    const QImage image = label->grab().toImage();
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 96) right = std::max(right, x);
    return right + 1;
}

TEST(dlgWinners, NamesAreShownLiterally)
{
    const char* const names[] = {"<b>Вася</b>", "A&B", "&&x&"};
    Records = {RecordEntry{1, names[0]}, RecordEntry{2, names[1]}, RecordEntry{3, names[2]}};
    dlgWinners dialog;
    ShowDriven(dialog, [&](QWidget*) {
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(names[i]);
            auto* label = qobject_cast<QLabel*>(tk::WidgetOf(dialog, *dialog.Label3[i]));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(dialog.Label3[i]->Caption(), names[i]);
            // Markup would drop the tags, an access key the "&": either makes the text shorter.
            const int expected = label->fontMetrics().horizontalAdvance(QString::fromUtf8(names[i]));
            EXPECT_NEAR(InkWidth(label), expected, 2);
        }
        dialog.cmdOk.Press();
    });
}

}
