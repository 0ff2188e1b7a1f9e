// The hook around the painting: installed once, every message still reaching the window's own
// procedure with its result, and the caption repainted on size, paint and activation.
#include "CaptionFixture.h"
#include "TestServices.h"

#include "toolkit/MainForm.h"
#include "toolkit/Testing.h"

namespace {
using namespace captiontest;

// The pixel of band 28 of a 300-pixel window: blue 124 when active, grey 124 when not.
constexpr QRgb kActiveBand = qRgb(0, 0, 124);
constexpr QRgb kInactiveBand = qRgb(124, 124, 124);

TEST_F(CaptionTest, InstallingReadsHandleIconAndCaptionFontOnce)
{
    EXPECT_EQ(modGradient::HookedWindow, win.hwnd);
    EXPECT_EQ(modGradient::WindowIcon, tk::IconHandle(TheHooked().icon));
    EXPECT_NE(modGradient::WindowIcon, 0u);
    const LOGFONTA reported = tk::NonClientMetrics().lfCaptionFont;
    EXPECT_EQ(std::memcmp(&TheHooked().fontAtInstall, &reported, sizeof reported), 0);

    // Neither another test window nor a real form gets hooked afterwards, and nothing is re-read.
    NONCLIENTMETRICSA other = tk::NonClientMetrics();
    other.lfCaptionFont.lfHeight = -20;
    tk::SetNonClientMetrics(other);
    const WNDPROC previous = modGradient::PreviousWndProc;
    TestWindow second(QRect(0, 0, 300, 80));
    test_services::Services services;
    tk::MainForm form(services.env);
    modGradient::InstallCaptionHook(second.hwnd, tk::Picture());
    modGradient::InstallCaptionHook(form);
    EXPECT_EQ(modGradient::HookedWindow, win.hwnd);
    EXPECT_EQ(modGradient::WindowIcon, tk::IconHandle(TheHooked().icon));
    EXPECT_EQ(modGradient::PreviousWndProc, previous);
    EXPECT_EQ(modGradient::CaptionFont.lfHeight, TheHooked().fontAtInstall.lfHeight);

    SendMessageA(second.hwnd, WM_NCACTIVATE, 1, 0);
    EXPECT_EQ(second.At(100, 10), kPlatform);   // its own painting only, no ramp
    const LONG_PTR own = SetWindowLongA(second.hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    EXPECT_NE(own, reinterpret_cast<LONG_PTR>(&modGradient::CaptionWndProc));
}

TEST_F(CaptionTest, CaptionFontIsTakenWholeOrMarkedUnknown)
{
    NONCLIENTMETRICSA m = tk::NonClientMetrics();
    m.lfCaptionFont.lfHeight = -15;
    m.lfCaptionFont.lfWeight = 400;
    std::strcpy(m.lfCaptionFont.lfFaceName, "Serif");
    tk::SetNonClientMetrics(m);
    modGradient::LoadCaptionFont();
    EXPECT_EQ(std::memcmp(&modGradient::CaptionFont, &m.lfCaptionFont, sizeof(LOGFONTA)), 0);

    // With no caption height reported only lfHeight changes.
    m.iCaptionHeight = 0;
    m.lfCaptionFont.lfWeight = 900;
    tk::SetNonClientMetrics(m);
    modGradient::LoadCaptionFont();
    EXPECT_EQ(modGradient::CaptionFont.lfHeight, 0);
    EXPECT_EQ(modGradient::CaptionFont.lfWeight, 400);
    EXPECT_STREQ(modGradient::CaptionFont.lfFaceName, "Serif");
}

TEST_F(CaptionTest, OtherMessagesPassUnchangedWithTheirResults)
{
    struct Case {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    win.activeChild = 0x2468;
    for (const Case& c : {Case{0x0010, 0, 0}, Case{0x0400 + 7, 11, -22}, Case{0x0201, 1, 0x00300020}, Case{WM_MDIGETACTIVE, 0, 0}}) {
        win.Clear();
        const LRESULT result = Send(c.msg, c.wParam, c.lParam);
        ASSERT_EQ(win.calls.size(), 1u) << c.msg;
        EXPECT_EQ(win.calls[0].msg, c.msg);
        EXPECT_EQ(win.calls[0].wParam, c.wParam);
        EXPECT_EQ(win.calls[0].lParam, c.lParam);
        EXPECT_EQ(result, c.msg == WM_MDIGETACTIVE ? 0x2468 : OwnReply(c.msg));
        EXPECT_EQ(win.At(100, 10), kUntouched) << c.msg;
    }
}

TEST_F(CaptionTest, NcPaintRepaintsTheWholeCaptionAndHandsOnTheRestOfTheWindow)
{
    // An update region that misses the caption still gets the whole caption repainted, and the
    // window's own painting gets the window less the painted caption instead.
    const HRGN update = CreateRectRgn(100, 120, 110, 130);
    const int shownBefore = win.shown;
    const LRESULT result = Send(WM_NCPAINT, WPARAM(update), 5);
    EXPECT_EQ(result, 0x77);
    EXPECT_EQ(win.Messages(), (std::vector<UINT>{WM_GETTEXT, WM_NCPAINT}));
    const Received& paint = win.calls.back();
    EXPECT_NE(paint.wParam, WPARAM(update));
    EXPECT_EQ(paint.lParam, 5);
    EXPECT_NE(paint.windowDC, 0u);   // released only after the window has painted
    ASSERT_TRUE(paint.region);
    EXPECT_EQ(*paint.region, QRegion(100, 50, 300, 80) - QRegion(104, 54, 238, 18));
    EXPECT_EQ(win.At(228, 4), kActiveBand);
    EXPECT_EQ(win.shown - shownBefore, 1);   // the window context went back once, shown
    DeleteObject(update);
}

TEST_F(CaptionTest, ActivationPaintsAfterTheWindowAndReturnsItsResult)
{
    for (UINT msg : {WM_NCACTIVATE, WM_MDIACTIVATE}) {
        win.Clear();
        const LRESULT result = Send(msg, 1, 9);
        EXPECT_EQ(result, msg == WM_NCACTIVATE ? 1 : OwnReply(msg));
        ASSERT_EQ(win.calls.front().msg, msg);
        EXPECT_EQ(win.calls.front().wParam, 1u);
        EXPECT_EQ(win.calls.front().lParam, 9);
        EXPECT_EQ(win.calls.front().windowDC, 0u);   // nothing taken before the window has drawn
        EXPECT_EQ(win.calls.front().liveObjects, baseline);
        EXPECT_EQ(win.At(228, 4), kActiveBand) << msg;   // the ramp lies on top
        EXPECT_EQ(win.At(243, 10), Rgb(0x00810000)) << msg;   // and nothing is excluded afterwards
    }
}

TEST_F(CaptionTest, SizeRepaintsAtTheNewWidthBeforeTheWindowHearsOfIt)
{
    win.SetWidth(400);
    const LRESULT result = Send(WM_SIZE, 0, 0x00280190);
    EXPECT_EQ(result, OwnReply(WM_SIZE));
    EXPECT_EQ(win.Messages(), (std::vector<UINT>{WM_GETTEXT, WM_NCPAINT, WM_SIZE}));
    ASSERT_TRUE(win.calls[1].region);
    // Width 400: 43 bands, the ramp ending at 344 and excluded up to 342.
    EXPECT_EQ(*win.calls[1].region, QRegion(100, 50, 400, 80) - QRegion(104, 54, 338, 18));
    EXPECT_NE(win.At(341, 10), kPlatform);
    EXPECT_EQ(win.At(342, 10), kPlatform);
    EXPECT_EQ(win.calls[2].lParam, 0x00280190);

    // A size message for some other window is only passed on.
    TestWindow other(QRect(0, 0, 200, 60));
    win.Clear();
    modGradient::CaptionWndProc(other.hwnd, WM_SIZE, 0, 0);
    EXPECT_TRUE(win.calls.empty());
    EXPECT_EQ(other.Messages(), (std::vector<UINT>{WM_SIZE}));
}

// Which caption colour each path picks, for a top-level window and for a child of a frame.
struct ColourCase {
    const char* name;
    UINT msg;
    bool active;        // the window is the active one
    bool withParent;
    int wParam;         // 0, 1, or -1 for the hooked window's own handle
    bool parentNamesUs; // the parent reports the hooked window as its active child
    bool expectActive;
};

class CaptionColourTest : public CaptionTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(CaptionColourTest, PicksTheCaptionColour)
{
    const ColourCase& c = GetParam();
    TestWindow frame(QRect(0, 0, 640, 480));
    frame.active = false;
    win.active = c.active;
    if (c.withParent) win.parent = frame.hwnd;
    frame.activeChild = c.parentNamesUs ? win.hwnd : 0;
    const WPARAM wParam = c.wParam < 0 ? WPARAM(win.hwnd) : WPARAM(c.wParam);
    Send(c.msg, wParam, 0);
    EXPECT_EQ(win.At(228, 4), c.expectActive ? kActiveBand : kInactiveBand);
    for (const Received& r : frame.calls) {
        EXPECT_EQ(r.msg, WM_MDIGETACTIVE);
        EXPECT_NE(r.lParam, 0);   // somewhere to put the maximised flag
    }
    win.parent = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CaptionColourTest,
    ::testing::Values(ColourCase{"PaintActive", WM_NCPAINT, true, false, 0, false, true},
                      ColourCase{"PaintInactive", WM_NCPAINT, false, false, 0, false, false},
                      ColourCase{"PaintActiveChild", WM_NCPAINT, false, true, 0, true, true},
                      ColourCase{"PaintOtherChild", WM_NCPAINT, false, true, 0, false, false},
                      ColourCase{"Activating", WM_NCACTIVATE, false, false, 1, false, true},
                      ColourCase{"Deactivating", WM_NCACTIVATE, true, false, 0, false, false},
                      ColourCase{"ChildLosing", WM_MDIACTIVATE, false, true, -1, true, false},
                      ColourCase{"ChildGaining", WM_MDIACTIVATE, false, true, 0, true, true},
                      ColourCase{"ChildNotNamed", WM_NCACTIVATE, true, true, 1, false, false},
                      ColourCase{"ChildNamed", WM_NCACTIVATE, false, true, 1, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptionTest, APaintNestedInTheWindowsOwnLosesNothing)
{
    int nested = 0;
    HDC heldBefore = 0, heldAfter = 0;
    win.whileHandling = [&](UINT msg) {
        if (msg != WM_NCPAINT || nested++ > 0) return;
        heldBefore = modGradient::WindowDC;
        SendMessageA(win.hwnd, WM_NCACTIVATE, 1, 0);
        heldAfter = modGradient::WindowDC;
    };
    const int shownBefore = win.shown;
    Send(WM_NCPAINT, 1, 0);
    EXPECT_EQ(nested, 1);
    EXPECT_NE(heldBefore, 0u);
    EXPECT_EQ(heldAfter, heldBefore);   // the outer paint is still in progress
    EXPECT_EQ(win.shown - shownBefore, 2);   // both window contexts went back
}

}
