// The frame is painted only once the window is on the screen, and once for each new size, with
// or without a caption painter; nothing is laid out at a size that is thrown away.
#include "TestServices.h"
#include "toolkit/qt/MainFormImpl.h"
#include "toolkit/qt/QtTesting.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
int captionsPainted = 0;

tk::CaptionPainted CountingPainter(tk::Canvas&, int, bool, const tk::SystemLook&, tk::ConstPixelView, const std::string&)
{
    ++captionsPainted;
    return {};
}

class FramePaintTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        captionsPainted = 0;
        if (GetParam()) form.SetCaptionPainter(&CountingPainter);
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
    int Painted() const { return tk::ImplOf(form)->frame->framePaints; }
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
    EXPECT_EQ(Painted(), 0);

    form.Show();
    Settle();
    EXPECT_EQ(Painted(), 1);
    // The caption also comes again on the change of activation the showing brings.
    if (GetParam()) EXPECT_GE(captionsPainted, 1);
    else EXPECT_EQ(captionsPainted, 0);
    EXPECT_EQ(tk::ImplOf(form)->frame->nonClient.size(), QSize(300, 250));
}

TEST_P(FramePaintTest, EveryNewSizeIsPaintedOnce)
{
    Build(200, 150);
    form.Show();
    Settle();
    for (const auto& [w, h] : {std::pair{300, 250}, {200, 150}, {200, 170}}) {
        const int before = Painted(), captionsBefore = captionsPainted;
        Build(w, h);
        Settle();
        EXPECT_EQ(Painted() - before, 1) << w << " x " << h;
        EXPECT_EQ(captionsPainted - captionsBefore, GetParam() ? 1 : 0) << w << " x " << h;
        EXPECT_EQ(tk::ImplOf(form)->frame->nonClient.size(), QSize(w, h));
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAPainter, FramePaintTest, ::testing::Bool());
}
