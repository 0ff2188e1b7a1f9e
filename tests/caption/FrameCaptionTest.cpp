// The caption on the Qt backend's own frame: painted with every whole frame, in the active or
// inactive colours as the window gains or loses activation, at the window's new width after a
// resize, and for every window on its own.
#include "CaptionFixture.h"
#include "TestServices.h"

#include "toolkit/Picture.h"
#include "toolkit/qt/ClassicLook.h"
#include "toolkit/qt/QtTesting.h"

#include <QApplication>
#include <QTest>

namespace {
using namespace captiontest;

constexpr QRgb kFrameBar = qRgb(0, 0, 128);   // the frame's own active caption bar

// Band k of a window's ramp with the classic look: N bands of 8 from x 4, ending at width - 56.
QRgb Band(int width, bool active, int k)
{
    const int n = (width - 56) / 8;
    std::vector<tk::Colour> table(size_t(n) + 1, 0);
    modGradient::FillGradient(table, 0, active ? 0x00800000 : 0x00808080);
    return Rgb(table[size_t(k)]);
}

// A client size that makes the window width x height with the frame and menu bar it has.
void SetOuterSize(tk::MainForm& form, int width, int height)
{
    const tk::FrameLayout l = tk::ImplOf(form)->frame->Layout();
    form.SetClientSize(width - 2 * l.frame, height - l.clientTop - l.frame);
}

struct Window {
    explicit Window(int w, const std::string& caption = "Зольдан") : width(w)
    {
        form.SetCaption(caption);
        form.SetIcon(tk::LoadResPicture(tk::ResIcon));
        form.SetCaptionPainter(&modGradient::PaintCaption);
        SetOuterSize(form, width, 120);
    }
    tk::FrameWidget& Frame() const { return *tk::ImplOf(form)->frame; }
    QRgb At(int x, int y) const { return Frame().nonClient.pixel(x, y) | 0xFF000000u; }
    int Bands() const { return (width - 56) / 8; }
    bool Shows(bool active) const
    {
        return Frame().nonClient.width() == width && At(4 + 8 * (Bands() - 2), 4) == Band(width, active, Bands() - 2);
    }
    void ShowActive()
    {
        form.Show();
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Shows(true); }));
    }
    void Resize(int w)
    {
        width = w;
        SetOuterSize(form, width, 120);
    }
    int width;
    test_services::Services services;
    tk::MainForm form{services.env};
};

TEST(FrameCaption, FollowsActivation)
{
    Window game(300);
    game.ShowActive();
    // On a change of activation the frame is painted first and the whole ramp lies on top.
    EXPECT_EQ(game.At(243, 10), Band(300, true, 29));

    Window other(300, "Другое");
    other.ShowActive();
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.Shows(false); }));
    EXPECT_EQ(game.At(243, 10), qRgb(128, 129, 129));   // red is exact, green and blue run 256/255

    game.Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.Shows(true); }));
    EXPECT_TRUE(other.Shows(false));
}

TEST(FrameCaption, AWholeFrameLeavesThePlatformItsPartOfTheBar)
{
    Window game(300);
    game.ShowActive();
    const int painted = game.Frame().framePaints;
    game.form.SetCaption("Зольдан из \"Фортиля\"");
    ASSERT_EQ(game.Frame().framePaints, painted + 1);
    // The frame's own painting starts at column 242, two columns short of the ramp's end.
    EXPECT_EQ(game.At(241, 10), Band(300, true, 29));
    EXPECT_EQ(game.At(242, 10), kFrameBar);
    EXPECT_EQ(game.At(3, 10), kFrameBar);   // and keeps its bar around it
    EXPECT_EQ(game.At(10, 3), kFrameBar);
}

TEST(FrameCaption, FollowsTheNewWidth)
{
    Window game(300);
    game.ShowActive();
    game.Resize(400);
    // Width 400: 43 bands, the ramp ending at 344 and the frame painted from 342 on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.Shows(true); }));
    EXPECT_EQ(game.At(341, 10), Band(400, true, 42));
    EXPECT_EQ(game.At(342, 10), kFrameBar);
    EXPECT_EQ(game.At(228, 4), Band(400, true, 28));
}

TEST(FrameCaption, EveryWindowHasItsOwn)
{
    Window narrow(200, "Один");
    Window wide(500, "Два");
    narrow.ShowActive();
    wide.ShowActive();
    ASSERT_TRUE(QTest::qWaitFor([&] { return narrow.Shows(false); }));
    // Each ramp ends where its own window's buttons begin, with its own text.
    EXPECT_EQ(narrow.At(143, 10), Band(200, false, 17));
    EXPECT_EQ(narrow.At(144, 10), qRgb(128, 128, 128));   // the frame's own inactive bar
    EXPECT_EQ(wide.At(443, 10), Band(500, true, 54));
    EXPECT_EQ(wide.At(444, 10), kFrameBar);
    EXPECT_NE(narrow.Frame().nonClient.copy(24, 4, 100, 18), wide.Frame().nonClient.copy(24, 4, 100, 18));
}

// The look comes from the environment when it hands one in, asked again at every paint.
TEST(FrameCaption, PaintsWithTheLookTheEnvironmentHandsIn)
{
    tk::Colour active = 0x00008000;
    Window game(300);
    game.services.env.captionLook = [&] {
        tk::SystemLook look = tk::classic::CaptionLook();
        look.activeCaption = active;
        return look;
    };
    game.form.Show();
    game.Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&game.Frame()));
    const auto lastBand = [&](tk::Colour end) {
        std::vector<tk::Colour> table(size_t(game.Bands()) + 1, 0);
        modGradient::FillGradient(table, 0, end);
        return Rgb(table[size_t(game.Bands() - 2)]);
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.At(4 + 8 * (game.Bands() - 2), 4) == lastBand(active); }));
    active = 0x000000FF;
    game.form.SetCaption("Зольдан из \"Фортиля\"");
    EXPECT_EQ(game.At(4 + 8 * (game.Bands() - 2), 4), lastBand(active));
}

TEST(FrameCaption, WithoutAPainterTheFrameDrawsItsOwnBar)
{
    test_services::Services services;
    tk::MainForm form(services.env);
    form.SetCaption("Зольдан");
    SetOuterSize(form, 300, 120);
    form.Show();
    tk::FrameWidget& frame = *tk::ImplOf(form)->frame;
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.nonClient.width() == 300 && frame.framePaints > 0; }));
    for (int x : {10, 228, 243}) EXPECT_EQ(frame.nonClient.pixel(x, 4) | 0xFF000000u, kFrameBar) << x;
}

}
