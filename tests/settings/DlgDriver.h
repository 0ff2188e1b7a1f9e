#pragma once
// Shows a dialog modally over a main window and runs test steps inside the dialog's own event
// loop, once its window is active, the way a player would use it.
#include "toolkit/Dialog.h"
#include "toolkit/MainForm.h"
#include "toolkit/Testing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace dlgtest {

inline void ShowDriven(tk::DialogForm& dialog, const std::function<void(QWidget* window)>& steps)
{
    tk::MainForm owner;
    owner.Show();
    bool ran = false;
    tk::SetDialogShownHook([&](tk::DialogForm& shown) {
        tk::SetDialogShownHook(nullptr);
        EXPECT_EQ(&shown, &dialog);
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ran = true;
        steps(window);
    });
    // A dialog the steps left open would hang the test: close it and say so.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (!dialog.Loaded()) return;
        ADD_FAILURE() << "the dialog is still open";
        dialog.Unload();
    });
    guard.start(5000);
    dialog.Show(owner);
    tk::SetDialogShownHook(nullptr);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(dialog.Loaded());
}

// Types a text of any alphabet key by key into the focused control.
inline void Type(QWidget* window, const char* utf8)
{
    for (QChar c : QString::fromUtf8(utf8))
        QTest::sendKeyEvent(QTest::Click, window->focusWidget(), Qt::Key(c.toUpper().unicode()), QString(c),
                            Qt::NoModifier);
}

inline void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window->focusWidget(), key, modifiers);
}

// Alt with a letter of any alphabet, as an access key arrives.
inline void AltKey(QWidget* window, char16_t letter)
{
    const QChar c(letter);
    QTest::sendKeyEvent(QTest::Click, window->focusWidget(), Qt::Key(c.toUpper().unicode()), QString(c.toLower()),
                        Qt::AltModifier);
}

// What the caption bar's close button makes the window system send.
inline void CloseFromCaptionBar(QWidget* window)
{
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

}
