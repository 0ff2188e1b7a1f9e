// The game's caption on a real window under the real system: painted when the system paints the
// frame and when the window gains or loses activation, at the window's width after a resize, for
// every window on its own, in the system's colours, and leaving no drawing object behind.
#include "TestServices.h"
#include "caption/modGradient.h"
#include "native/WindowCalls.h"
#include "toolkit/MainForm.h"
#include "toolkit/windows/native/SystemLook.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
const std::string kCaption = "Зольдан из \"Фортиля\"";

// How many bands the ramp has on a window this wide (real pixels), with the system's look.
int Bands(int width)
{
    const native::ui::CaptionLook l = native::ui::SystemCaptionLook();
    return (width - 2 * l.frame - 3 * l.buttonWidth + 6) / 8;
}

// Band k of the ramp.
uint32_t Band(int width, bool active, int k)
{
    const native::ui::CaptionLook l = native::ui::SystemCaptionLook();
    const int n = Bands(width);
    std::vector<tk::Colour> table(size_t(n) + 1, 0);
    modGradient::FillGradient(table, 0, active ? l.activeCaption : l.inactiveCaption);
    return table[size_t(k)];
}

// The right edge of the last band: the ramp runs from the frame to here.
int RampEnd(int width)
{
    const native::ui::CaptionLook l = native::ui::SystemCaptionLook();
    return width - l.frame - 3 * l.buttonWidth + 2;
}

struct Window {
    Window(int width, const std::string& caption) : title(caption)   // the client area's width
    {
        form = std::make_unique<tk::MainForm>(services.env);
        form->SetCaption(caption);
        form->SetIcon(tk::LoadResPicture(tk::ResIcon));
        form->SetCaptionPainter(&modGradient::PaintCaption);
        form->SetClientSize(width, 150);
        form->Show();
        test_native::PumpMessages(200);
        hwnd = test_native::FindGameWindow(caption);
    }
    int Width() const { return test_native::WindowWidth(hwnd); }
    int Frame() const { return native::ui::SystemCaptionLook().frame; }
    // The first row of the ramp at band k.
    uint32_t BandOnScreen(int k) const { return test_native::WindowPixel(hwnd, Frame() + 8 * k + 2, Frame()); }
    uint32_t At(int x) const { return test_native::WindowPixel(hwnd, x, Frame() + 1); }
    std::string title;
    test_services::Services services;
    std::unique_ptr<tk::MainForm> form;
    void* hwnd = nullptr;
};

TEST(CaptionWindow, PaintedWithTheFrameAndOnEveryChangeOfActivation)
{
    Window game(300, kCaption);
    ASSERT_NE(game.hwnd, nullptr);
    const int w = game.Width(), end = RampEnd(w), bands = Bands(w);
    ASSERT_GE(bands, 30);

    test_native::SendNonClientPaint(game.hwnd);
    EXPECT_EQ(game.BandOnScreen(28), Band(w, true, 28));
    EXPECT_EQ(game.BandOnScreen(0), Band(w, true, 0));
    // The system paints from two columns short of the ramp's end.
    EXPECT_EQ(game.At(end - 3), Band(w, true, bands - 1));
    EXPECT_NE(game.At(end - 2), Band(w, true, bands - 1));

    test_native::SendActivation(game.hwnd, false);
    EXPECT_EQ(game.BandOnScreen(28), Band(w, false, 28));
    // After the system's own activation painting the whole ramp lies on top.
    EXPECT_EQ(game.At(end - 1), Band(w, false, bands - 1));
    test_native::SendActivation(game.hwnd, true);
    EXPECT_EQ(game.BandOnScreen(28), Band(w, true, 28));
}

TEST(CaptionWindow, FollowsTheNewWidth)
{
    Window game(300, kCaption);
    ASSERT_NE(game.hwnd, nullptr);
    game.form->SetClientSize(420, 150);
    test_native::PumpMessages(200);
    const int w = game.Width();
    ASSERT_GT(w, 400);
    const int bands = Bands(w);
    EXPECT_EQ(game.BandOnScreen(bands - 2), Band(w, true, bands - 2));
    EXPECT_EQ(game.BandOnScreen(28), Band(w, true, 28));
}

TEST(CaptionWindow, EveryWindowHasItsOwn)
{
    Window first(300, "Один");
    Window second(500, "Два");
    ASSERT_NE(first.hwnd, nullptr);
    ASSERT_NE(second.hwnd, nullptr);
    test_native::SendNonClientPaint(first.hwnd);
    test_native::SendNonClientPaint(second.hwnd);
    const int w1 = first.Width(), w2 = second.Width();
    const int b1 = Bands(w1), b2 = Bands(w2);
    const bool firstActive = first.BandOnScreen(b1 - 2) == Band(w1, true, b1 - 2);
    EXPECT_EQ(first.BandOnScreen(b1 - 2), Band(w1, firstActive, b1 - 2));
    EXPECT_EQ(second.BandOnScreen(b2 - 2), Band(w2, true, b2 - 2));
    EXPECT_NE(Band(w1, true, b1 - 2), Band(w2, true, b2 - 2));
}

TEST(CaptionWindow, ThePaintsLeaveNoDrawingObjectBehind)
{
    Window game(300, kCaption);
    ASSERT_NE(game.hwnd, nullptr);
    test_native::SendNonClientPaint(game.hwnd);   // whatever the system makes once for good
    const int free = test_native::FreeGdiSlots();
    ASSERT_GT(free, 1000);
    for (int i = 0; i < 10; ++i) {
        test_native::SendNonClientPaint(game.hwnd);
        test_native::SendActivation(game.hwnd, i % 2 == 0);
    }
    game.form->SetClientSize(320, 150);
    test_native::PumpMessages(100);
    EXPECT_EQ(test_native::FreeGdiSlots(), free);
}

TEST(CaptionWindow, TheSystemsCaptionFontIsKnown)
{
    const native::ui::TextFont font = native::ui::SystemCaptionFont();
    EXPECT_FALSE(font.face.empty());
    EXPECT_GT(font.pixelHeight, 0);
    EXPECT_GE(font.weight, 100);
}
}

int main(int argc, char** argv)
{
    if (!test_native::UseADesktopOfItsOwn()) return 1;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
