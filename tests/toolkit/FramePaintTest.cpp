// The frame is painted only once the window is on the screen, and once for each new size, also
// when a caption hook repaints it on WM_SIZE; nothing is laid out at a size that is thrown away.
#include "TestServices.h"
#include "toolkit/qt/MainFormImpl.h"
#include "toolkit/qt/QtTesting.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <map>

namespace {
std::map<UINT, int> heard;
WNDPROC previous = nullptr;
bool repaintOnSize = false;   // behave like a caption hook

LRESULT Listening(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    ++heard[msg];
    if (msg == WM_SIZE && repaintOnSize) SendMessageA(hWnd, WM_NCPAINT, 0, 0);
    return CallWindowProcA(previous, hWnd, msg, wParam, lParam);
}

class FramePaintTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        heard.clear();
        repaintOnSize = GetParam();
        previous = reinterpret_cast<WNDPROC>(SetWindowLongA(form.hWnd(), GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Listening)));
    }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // What a new game does: a client size that makes the window width x height, and a drawing.
    void Build(int width, int height)
    {
        const tk::FrameLayout l = tk::ImplOf(form)->frame->Layout();
        form.SetClientSize(width - 2 * l.frame, height - l.clientTop - l.frame);
        form.Cls();
        form.Line(0, 0, 10, 10, 0);
    }
    test_services::Services services;
    tk::MainForm form{services.env};
};

TEST_P(FramePaintTest, AHiddenWindowPaintsNoFrameAndIsLaidOutOnceAtItsSize)
{
    form.SetCaption("Зольдан");
    form.SetIcon(tk::LoadResPicture(tk::ResIcon));
    form.AddMenu("&Игра").AddItem("Новая &игра", [] {});
    EXPECT_TRUE(tk::ImplOf(form)->frame->client->surface.isNull()) << "laid out at a size nobody set";
    Build(200, 150);
    Build(300, 250);
    EXPECT_EQ(form.ClientWidth(), 300 - 6);
    EXPECT_EQ(heard[WM_NCPAINT], 0);
    EXPECT_EQ(heard[WM_SIZE], 0);

    form.Show();
    Settle();
    EXPECT_EQ(heard[WM_SIZE], 1);
    EXPECT_EQ(heard[WM_NCPAINT], 1);
}

TEST_P(FramePaintTest, EveryNewSizeIsPaintedOnce)
{
    Build(200, 150);
    form.Show();
    Settle();
    for (const auto& [w, h] : {std::pair{300, 250}, {200, 150}, {200, 170}}) {
        heard.clear();
        Build(w, h);
        Settle();
        EXPECT_EQ(heard[WM_SIZE], 1) << w << " x " << h;
        EXPECT_EQ(heard[WM_NCPAINT], 1) << w << " x " << h;
        EXPECT_EQ(tk::ImplOf(form)->frame->NonClientImage().size(), QSize(w, h));
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAHook, FramePaintTest, ::testing::Bool());
}
