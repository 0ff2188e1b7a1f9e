// Modal dialogs driven through their real event loop: keys and close requests as the window
// system delivers them, and what each way of closing does to Form_Load and Form_Unload.
#include "TestServices.h"
#include "toolkit/Dialog.h"
#include "toolkit/MainForm.h"
#include "toolkit/qt/DialogImpl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A dialog that counts its loads, unloads and clicks, so that a test can tell how it was closed.
// Both buttons unload it.
class SampleDialog : public tk::DialogForm {
public:
    explicit SampleDialog(bool withCancel)
    {
        SetCaption("Проба");
        SetClientSize(200, 100);
        cmdOk.SetDefault(true);
        cmdOk.Click = [this] { ++okClicks; Unload(); };
        // Without this the cancel button still exists and can be clicked, but it is not the one
        // Esc presses.
        if (withCancel) {
            cmdCancel.SetCancel(true);
        }
        cmdCancel.Click = [this] { ++cancelClicks; Unload(); };
    }
    void Form_Load() override
    {
        ++loads;
        First.SetText("первый");
    }
    // A nonzero Cancel refuses the unload and leaves the dialog open. Refused attempts are counted
    // too, so one refusal and the close that follows make two unloads.
    void Form_Unload(int16_t& Cancel) override
    {
        ++unloads;
        // Kept here because the tests look at it after the dialog has closed.
        textAtUnload = Second.Text();
        if (refuseUnloads > 0) {
            --refuseUnloads;
            Cancel = -1;
        }
    }
    // These initialisers run in order before the constructor's body, which can therefore use the
    // controls. The order matters for the keyboard: focus starts in First, and the label's access
    // key leads to Second, added right after it.
    tk::TextBox& First = AddTextBox(8, 8, 80, 19);
    tk::Label& Caption2 = AddLabel("&Второе:", 8, 40, 60, 17);
    tk::TextBox& Second = AddTextBox(80, 40, 80, 19);
    tk::CommandButton& cmdOk = AddCommandButton("OK", 120, 67, 60, 25);
    tk::CommandButton& cmdCancel = AddCommandButton("Отмена", 40, 67, 60, 25);
    int loads = 0, unloads = 0, okClicks = 0, cancelClicks = 0, refuseUnloads = 0;
    std::string textAtUnload;
};

// The dialog window that is up now, once the window system has made it active.
QWidget* ModalWindow()
{
    QWidget* w = QApplication::activeModalWidget();
    if (w) {
        // Without an active window there may be no focus widget for the steps to send keys to.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    return w;
}

// What the caption bar's close button and Alt+F4 make the window system send.
void CloseFromCaptionBar(QWidget* window)
{
    QCloseEvent close;
    // Sent to the native window's object, not the widget, so it takes the route of a real close
    // request. The call is synchronous: its effect can be checked as soon as it returns.
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

// Runs steps inside the dialog's own modal loop; a dialog left open is closed so that the test
// ends, and reported.
void ShowDriven(SampleDialog& dialog, tk::MainForm& owner, std::function<void(QWidget*)> steps)
{
    bool ran = false;
    // Show blocks until the dialog closes, so the steps are queued beforehand and run once the
    // modal loop turns.
    QTimer::singleShot(0, [&] {
        QWidget* window = ModalWindow();
        // A failed assertion leaves just this lambda; ran then stays false and is reported after
        // Show.
        ASSERT_NE(window, nullptr);
        ran = true;
        steps(window);
    });
    // Keeps a failed test from hanging: after three seconds in the loop, a dialog still loaded is
    // reported and unloaded.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (dialog.Loaded()) {
            ADD_FAILURE() << "dialog still open";
            // A refusal still pending would keep the dialog open here as well.
            dialog.refuseUnloads = 0;
            dialog.Unload();
        }
    });
    guard.start(3000);
    dialog.Show(owner);
    EXPECT_TRUE(ran);
}

// One way of closing, with the clicks it must cause.
struct ClosingCase {
    const char* name;
    bool withCancel;
    std::function<void(QWidget*)> steps;
    int okClicks, cancelClicks;
};

TEST(DialogForm, EveryWayOfClosingUnloadsOnceThroughTheModalLoop)
{
    const ClosingCase cases[] = {
        {"Enter in a text box presses the default button", true,
         [](QWidget* w) {
             QTest::keyClicks(w->focusWidget(), "abc");
             QTest::keyClick(w->focusWidget(), Qt::Key_Return);
         },
         1, 0},
        {"keypad Enter does the same", true, [](QWidget* w) { QTest::keyClick(w->focusWidget(), Qt::Key_Enter); }, 1, 0},
        {"Esc presses the cancel button", true, [](QWidget* w) { QTest::keyClick(w->focusWidget(), Qt::Key_Escape); }, 0, 1},
        {"Enter on a focused button presses that button", true,
         [](QWidget* w) {
             QWidget* cancel = nullptr;
             // The button is found by its class name and label, since the steps receive only the
             // window.
             for (auto* b : w->findChildren<QWidget*>())
                 if (b->inherits("QPushButton") && b->property("text").toString() == "Отмена") cancel = b;
             ASSERT_NE(cancel, nullptr);
             cancel->setFocus(Qt::TabFocusReason);
             // The focused button wins over the default one: OK gets no click.
             QTest::keyClick(cancel, Qt::Key_Return);
         },
         0, 1},
        {"the caption bar's close button", true, [](QWidget* w) { CloseFromCaptionBar(w); }, 0, 0},
        {"the close button without a cancel button", false, [](QWidget* w) { CloseFromCaptionBar(w); }, 0, 0},
    };
    test_services::Services services;
    tk::MainForm owner(services.env);
    owner.Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog per case starts the counters at zero.
        SampleDialog dialog(c.withCancel);
        ShowDriven(dialog, owner, c.steps);
        EXPECT_FALSE(dialog.Loaded());
        EXPECT_EQ(dialog.loads, 1);
        EXPECT_EQ(dialog.unloads, 1);
        // For the caption bar both counts are zero: closing there unloads without pressing cancel,
        // even where a cancel button exists.
        EXPECT_EQ(dialog.okClicks, c.okClicks);
        EXPECT_EQ(dialog.cancelClicks, c.cancelClicks);
    }
}

TEST(DialogForm, EscWithoutCancelButtonLeavesTheDialogOpen)
{
    test_services::Services services;
    tk::MainForm owner(services.env);
    owner.Show();
    SampleDialog dialog(false);
    bool openAfterEsc = false;
    ShowDriven(dialog, owner, [&](QWidget* w) {
        // Esc goes to the focused control and then to the window itself; neither may close the
        // dialog.
        QTest::keyClick(w->focusWidget(), Qt::Key_Escape);
        QTest::keyClick(w, Qt::Key_Escape);
        // Lets a close that was merely queued take effect before the look.
        QCoreApplication::processEvents();
        // Must be recorded inside the loop, because the dialog is gone once Show returns.
        openAfterEsc = dialog.Loaded() && w->isVisible();
        // Ends the modal loop, otherwise the guard would report a failure.
        CloseFromCaptionBar(w);
    });
    EXPECT_TRUE(openAfterEsc);
    EXPECT_EQ(dialog.cancelClicks, 0);
    EXPECT_EQ(dialog.unloads, 1);
}

TEST(DialogForm, RefusedUnloadKeepsTheDialogUntilTheNextClose)
{
    test_services::Services services;
    tk::MainForm owner(services.env);
    owner.Show();
    SampleDialog dialog(true);
    // The first close uses up this refusal, so the Enter that follows can succeed.
    dialog.refuseUnloads = 1;
    bool openAfterRefusal = false;
    ShowDriven(dialog, owner, [&](QWidget* w) {
        CloseFromCaptionBar(w);
        openAfterRefusal = dialog.Loaded() && w->isVisible();
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    });
    EXPECT_TRUE(openAfterRefusal);
    // One refused and one accepted.
    EXPECT_EQ(dialog.unloads, 2);
    EXPECT_EQ(dialog.okClicks, 1);
}

TEST(DialogForm, EachShowingLoadsAgainAndReturnsAfterUnload)
{
    test_services::Services services;
    tk::MainForm owner(services.env);
    owner.Show();
    SampleDialog dialog(true);
    // The same object is shown twice without resetting its counters, so both read 1 after the
    // first showing and 2 after the second.
    for (int showing = 1; showing <= 2; ++showing) {
        ShowDriven(dialog, owner, [&](QWidget*) { dialog.cmdOk.Press(); });
        EXPECT_EQ(dialog.loads, showing);
        EXPECT_EQ(dialog.unloads, showing);
        EXPECT_FALSE(dialog.Loaded());
    }
}

TEST(DialogForm, FocusStartsAtFirstTextBoxAndAccessKeyMovesToTheNext)
{
    test_services::Services services;
    tk::MainForm owner(services.env);
    owner.Show();
    SampleDialog dialog(true);
    tk::Control* first = nullptr;
    tk::Control* afterKey = nullptr;
    ShowDriven(dialog, owner, [&](QWidget* w) {
        first = dialog.ActiveControl();
        // The key code is the capital letter's own code point, the letter marked with "&" in the
        // label.
        QTest::sendKeyEvent(QTest::Click, w->focusWidget(), Qt::Key(u'В'), QString(u'в'), Qt::AltModifier);
        afterKey = dialog.ActiveControl();
        // Typed into whichever widget has the focus: "xy" arriving in Second shows that the real
        // focus moved, not just what ActiveControl reports.
        QTest::keyClicks(w->focusWidget(), "xy");
        dialog.cmdOk.Press();
    });
    EXPECT_EQ(first, &dialog.First);
    EXPECT_EQ(afterKey, &dialog.Second);
    EXPECT_EQ(dialog.textAtUnload, "xy");
}

TEST(DialogForm, PlacedCentredOverItsOwnerWithExactClientArea)
{
    test_services::Services services;
    tk::MainForm owner(services.env);
    owner.SetClientSize(394, 255);
    owner.Move(100, 80);
    owner.Show();
    SampleDialog dialog(true);
    int left = 0, top = 0, width = 0, height = 0;
    QRect client, second;
    ShowDriven(dialog, owner, [&](QWidget* w) {
        // Position and size are taken while the dialog is up and compared after it has closed.
        left = dialog.Left(), top = dialog.Top(), width = dialog.Width(), height = dialog.Height();
        EXPECT_EQ(dialog.ScaleWidth(), 200);
        EXPECT_EQ(dialog.ScaleHeight(), 100);
        client = w->rect();
        second = tk::WidgetOf(dialog, dialog.Second)->geometry();
        dialog.cmdOk.Press();
    });
    EXPECT_EQ(client, QRect(0, 0, 200, 100));
    EXPECT_EQ(second, QRect(80, 40, 80, 19));
    // The centres are compared, with one pixel of slack for halves lost in whole-number division.
    EXPECT_NEAR(left + width / 2, owner.Left() + owner.Width() / 2, 1);
    EXPECT_NEAR(top + height / 2, owner.Top() + owner.Height() / 2, 1);
}

TEST(TextBox, SelectionAndTextWithoutLengthLimit)
{
    // The dialog is never shown here: text and selection must work without a window.
    SampleDialog dialog(true);
    tk::TextBox& box = dialog.First;
    box.SetText("Неизвестен");
    box.SetSelStart(0);
    // Ten letters, though twenty bytes in UTF-8: positions and lengths count characters.
    box.SetSelLength(10);
    EXPECT_EQ(box.SelStart(), 0);
    EXPECT_EQ(box.SelLength(), 10);
    EXPECT_EQ(box.SelText(), "Неизвестен");
    // Setting the start drops the old selection. From 3, seven of the ten letters remain for the
    // next one.
    box.SetSelStart(3);
    EXPECT_EQ(box.SelLength(), 0);
    box.SetSelLength(100);   // as far as the text goes
    EXPECT_EQ(box.SelText(), "звестен");

    // Longer than the 32767 characters a QLineEdit accepts by default.
    const std::string longText(40000, 'x');
    box.SetText(longText);
    EXPECT_EQ(box.Text(), longText);
}

}
