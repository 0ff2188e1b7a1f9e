// The caption code on a real window: its calls reach the real GDI through handles of ours, so a
// handle that is gone fails, nothing a paint makes outlives it, and text arrives as UTF-8.
#include "TestServices.h"
#include "caption/modGradient.h"
#include "toolkit/App.h"
#include "toolkit/MainForm.h"
#include "toolkit/Timer.h"
#include "toolkit/win32/WindowCalls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
// Checks drawing handles by comparing the number of live objects before and after each piece of
// work. The first test uses bare handles. The HookedWindow tests share one form, set up and hooked
// once for the suite, so what one test does to it, such as a new size or unloading, is still there
// for those that run later. Messages are first sent by hand and then left to a real event loop.
// The caption holds two-byte letters, so byte and letter counts differ.
const std::string kCaption = "Зольдан из \"Фортиля\"";

TEST(CaptionGdiTest, AHandleThatIsGoneFailsAndIsNotCounted)
{
    const int live = tk::LiveGdiObjects();
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, 20, 10);
    // Kept because a bitmap cannot be deleted while it is selected; putting this one back releases
    // ours.
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    ASSERT_NE(previous, 0u);
    EXPECT_EQ(GetObjectType(dc), OBJ_MEMDC);
    EXPECT_EQ(GetObjectType(bitmap), OBJ_BITMAP);
    EXPECT_EQ(DeleteObject(bitmap), 0) << "a selected bitmap stays";
    // The context and the bitmap both still count, since the refused deletion removed nothing.
    EXPECT_EQ(tk::LiveGdiObjects(), live + 2);
    // SelectObject returns what it replaced, which shows that the bitmap really was the selected
    // one.
    EXPECT_EQ(SelectObject(dc, previous), bitmap);
    EXPECT_EQ(DeleteObject(bitmap), 1);
    EXPECT_EQ(DeleteObject(bitmap), 0);
    EXPECT_EQ(GetObjectType(bitmap), 0u);
    EXPECT_EQ(DeleteDC(dc), 1);
    EXPECT_EQ(SelectObject(dc, previous), 0u);
    const RECT r{0, 0, 4, 4};
    // The brush is alive, so the failure of FillRect comes from the context alone.
    const HBRUSH brush = CreateSolidBrush(0x00800000);
    EXPECT_EQ(FillRect(dc, &r, brush), 0) << "a context that is gone draws nothing";
    EXPECT_EQ(DeleteObject(brush), 1);
    EXPECT_EQ(tk::LiveGdiObjects(), live);
}

class HookedWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static test_services::Services services;   // as long as the window: the whole suite
        form = new tk::MainForm(services.env);
        form->SetCaption(kCaption);
        form->SetIcon(tk::LoadResPicture(tk::ResIcon));
        form->SetClientSize(294, 150);
        // Comes before Load and Show, so the messages they cause already meet the hook.
        modGradient::InstallCaptionHook(*form);
        form->Load();
        form->Show();
    }
    static tk::MainForm* form;
};
tk::MainForm* HookedWindow::form = nullptr;

TEST_F(HookedWindow, EveryCaptionMessageReleasesWhatItMade)
{
    ASSERT_NE(modGradient::PreviousWndProc, nullptr);
    EXPECT_NE(modGradient::WindowIcon, 0u);
    const int live = tk::LiveGdiObjects();
    // WM_SIZE carries the width in the low 16 bits and the height in the next 16: 294 + 150 *
    // 65536 = 9830694.
    const LPARAM size = LPARAM(294) | (LPARAM(150) << 16);
    for (auto [msg, wParam, lParam] : {std::tuple{WM_NCPAINT, WPARAM(1), LPARAM(0)}, {WM_NCACTIVATE, 1, 0},
                                       {WM_NCACTIVATE, 0, 0}, {WM_SIZE, 0, size}, {WM_MDIACTIVATE, 0, 0}}) {
        SendMessageA(form->hWnd(), msg, wParam, lParam);
        EXPECT_EQ(tk::LiveGdiObjects(), live) << "after message " << msg;
        // The module keeps its working contexts in these shared variables; both must be zero again
        // before the next message.
        EXPECT_EQ(modGradient::WindowDC, 0u);
        EXPECT_EQ(modGradient::MemoryDC, 0u);
    }
}

TEST_F(HookedWindow, TheSystemsOwnMessagesPassThroughTheHook)
{
    const int live = tk::LiveGdiObjects();
    // A real change of size: the system's WM_SIZE and WM_NCPAINT reach the hook on the way.
    const int frame = form->Width() - form->ClientWidth();
    // The frame's width is taken off first, so that the whole window comes out 320 wide, as
    // checked at the end.
    form->SetClientSize(320 - frame, form->ClientHeight());
    tk::Timer done;
    // Leaves the loop 300 milliseconds to deliver the paint messages; the unloading then lets Exec
    // return.
    done.SetInterval(300);
    done.OnTimer = [] { form->Unload(); };
    done.SetEnabled(true);
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    tk::Application app(argc, argv);
    app.Exec();   // the window paints, then unloads
    EXPECT_EQ(tk::LiveGdiObjects(), live);
    EXPECT_EQ(form->Width(), 320);
}

TEST_F(HookedWindow, TheCaptionComesAsUtf8AndIsNeverCutInsideALetter)
{
    char text[256];
    // The result counts bytes, not letters, and leaves out the closing zero.
    EXPECT_EQ(GetWindowTextA(form->hWnd(), text, sizeof text), int(kCaption.size()));
    EXPECT_EQ(std::string(text), kCaption);
    // "З" is two bytes: room for three leaves one letter, not one and a half.
    EXPECT_EQ(GetWindowTextA(form->hWnd(), text, 4), 2);
    EXPECT_EQ(std::string(text), "З");
    RECT r{};
    EXPECT_EQ(GetWindowRect(form->hWnd(), &r), 1);
    EXPECT_GT(r.right - r.left, 0);
}

TEST(CaptionMetricsTest, TheSystemsCaptionFontArrivesInTheRecordTheCodeReads)
{
    NONCLIENTMETRICSA m{};
    // cbSize tells the call which layout of the record is meant: 340 is accepted, and 344 below
    // must be refused.
    m.cbSize = 340;
    ASSERT_EQ(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 0, &m, 0), 1);
    EXPECT_GT(m.iCaptionHeight, 0);
    EXPECT_NE(m.lfCaptionFont.lfFaceName[0], '\0');
    // The system metric counts one pixel more than the caption height in the record.
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), m.iCaptionHeight + 1);
    m.cbSize = 344;
    EXPECT_EQ(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 0, &m, 0), 0) << "only the record the code knows";
}
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
