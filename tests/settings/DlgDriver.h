#pragma once
// Opens a dialog over a main window and runs test steps inside the dialog's own event loop.
#include "TestServices.h"
#include "settings/modSettings.h"
#include "toolkit/Dialog.h"
#include "toolkit/MainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

namespace dlgtest {

// Opens a dialog of type D through its Edit, over a main window of its own and with a copy of
// `settings`, runs the steps inside it once its window is active, the way a player would use
// it, and gives back what Edit returned.
template <class D>
std::optional<modSettings::Settings> EditDriven(const modSettings::Settings& settings,
                                                const std::function<void(D& dialog, QWidget* window)>& steps)
{
    test_services::Services services;
    tk::MainForm owner(services.env);
    owner.Show();
    D* shown = nullptr;
    services.env.dialogShown = [&](tk::DialogForm& form) {
        services.env.dialogShown = nullptr;   // the first dialog only
        shown = dynamic_cast<D*>(&form);
        ASSERT_NE(shown, nullptr) << "another dialog came up";
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        steps(*shown, window);
    };
    // A dialog the steps left open would hang the test: close it and say so.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (!shown || !shown->Loaded()) return;
        ADD_FAILURE() << "the dialog is still open";
        shown->Unload();
    });
    guard.start(5000);
    const auto result = D::Edit(owner, settings);
    EXPECT_NE(shown, nullptr) << "no dialog was shown";
    return result;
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
