// The main window's life: unloading runs once whatever asks for it, and can be refused.
#include "toolkit/qt/MainFormImpl.h"
#include "toolkit/Testing.h"
#include "toolkit/qt/QtTesting.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
class CountingForm : public tk::MainForm {
public:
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
    CountingForm form;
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
    CountingForm form;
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

TEST(MainFormTest, OuterSizeRoundsTwipsToEvenPixels)
{
    tk::MainForm form;
    form.SetWidth(2370);
    EXPECT_EQ(form.Width(), 2370);
    form.SetHeight(1507.5);   // 100.5 px: halves go to the even neighbour
    EXPECT_EQ(form.Height(), 1500);
    form.SetHeight(1522.5);   // 101.5 px
    EXPECT_EQ(form.Height(), 1530);
    form.Move(1507.5, 22.5);
    EXPECT_EQ(form.Left(), 1500);
    EXPECT_EQ(form.Top(), 30);
}
}
