// The main window's life: unloading runs once whatever asks for it, and can be refused.
#include "TestServices.h"
#include "toolkit/qt/MainFormImpl.h"
#include "toolkit/Testing.h"
#include "toolkit/qt/QtTesting.h"

#include <QApplication>
#include <QMenuBar>
#include <gtest/gtest.h>

namespace {
class CountingForm : public tk::MainForm {
public:
    using tk::MainForm::MainForm;
    void Form_Load() override { ++loads; }
    void Form_Unload(int16_t& Cancel) override
    {
        ++unloads;
        Cancel = cancel;
    }
    int loads = 0, unloads = 0;
    int16_t cancel = 0;
};

TEST(MainFormTest, EveryWayOfClosingUnloadsExactlyOnce)
{
    test_services::Services services;
    CountingForm form(services.env);
    form.Show();
    EXPECT_EQ(form.loads, 1);
    tk::ImplOf(form)->frame->close();   // what the caption's close button and the window manager do
    form.Unload();
    QApplication::closeAllWindows();   // what the signals and the session's end do
    EXPECT_EQ(form.unloads, 1);
    EXPECT_FALSE(form.Loaded());
    EXPECT_FALSE(tk::ImplOf(form)->frame->isVisible());
}

TEST(MainFormTest, ACancelledUnloadKeepsTheWindow)
{
    test_services::Services services;
    CountingForm form(services.env);
    form.Show();
    form.cancel = -1;
    form.Unload();
    EXPECT_TRUE(form.Loaded());
    EXPECT_TRUE(tk::ImplOf(form)->frame->isVisible());
    form.cancel = 0;
    form.Unload();
    EXPECT_EQ(form.unloads, 2);
    EXPECT_FALSE(form.Loaded());
}

// The client area is what was asked, below the menu bar as tall as it really is; the window
// is the frame and the bar around it.
TEST(MainFormTest, TheClientAreaIsExactlyTheAskedSizeBelowTheRealMenuBar)
{
    for (int pointSize : {0, 9, 24}) {
        test_services::Services services;
        tk::MainForm form(services.env);
        QMenuBar* bar = tk::ImplOf(form)->frame->menuBar;
        if (pointSize) {
            QFont font = bar->font();
            font.setPointSize(pointSize);
            bar->setFont(font);
        }
        form.AddMenu("&Игра").AddItem("Новая &игра", [] {});
        form.SetClientSize(152, 195);
        form.Show();
        const QRect client = tk::ImplOf(form)->frame->client->geometry();
        EXPECT_EQ(client.size(), QSize(152, 195)) << "menu font " << pointSize;
        EXPECT_EQ(std::pair(form.ClientWidth(), form.ClientHeight()), std::pair(152, 195)) << "menu font " << pointSize;
        EXPECT_EQ(client.top(), bar->geometry().bottom() + 2) << "one line below the bar";
        EXPECT_EQ(form.Width(), 152 + 2 * client.left());
        EXPECT_EQ(form.Height(), client.bottom() + 1 + client.left()) << "the frame below as on the sides";
        form.Unload();
    }
}
}
