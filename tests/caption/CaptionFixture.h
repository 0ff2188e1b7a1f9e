#pragma once
// A small window of our own for the caption hook: it records what reaches its own procedure,
// paints a marker colour wherever it is told to paint its non-client area, and answers the
// text, font and active-child questions as a test sets them. One such window is hooked for
// the whole test program, since a hook is installed once per run.
#include "caption/modGradient.h"
#include "toolkit/qt/PictureImpl.h"
#include "toolkit/qt/win32/GdiObjects.h"
#include "toolkit/win32/WindowCalls.h"
#include "toolkit/qt/win32/WindowHost.h"
#include "toolkit/Testing.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace captiontest {

constexpr QRgb kUntouched = 0xFF123456;   // never a ramp colour
constexpr QRgb kPlatform = 0xFF00FF00;    // what the window's own painting leaves
constexpr QRgb kWhite = 0xFFFFFFFF;

// Reply of the window's own procedure to messages it has no meaning for.
inline LRESULT OwnReply(UINT msg) { return LRESULT(0x4000 + msg); }

struct Received {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    std::optional<QRegion> region;   // wParam as a live region, when it is one
    int width;                       // window width when it arrived
    int liveObjects;
    HDC windowDC;                    // the hook's paint state when it arrived
};

class TestWindow : public tk::win32::WindowHost {
public:
    explicit TestWindow(QRect r = QRect(100, 50, 300, 80)) : rect(r)
    {
        hwnd = tk::win32::RegisterWindow(this);
        Clear();
    }
    ~TestWindow() override { tk::win32::UnregisterWindow(hwnd); }

    HWND hwnd = 0;
    QRect rect;
    QImage image;
    bool active = true;
    HWND parent = 0;
    std::string text = "Зольдан";
    HFONT font = 0;
    HWND activeChild = 0;   // the answer to WM_MDIGETACTIVE
    std::vector<Received> calls;
    int shown = 0;
    std::function<void(UINT)> whileHandling;

    void Clear()
    {
        image = QImage(rect.size(), QImage::Format_RGB32);
        image.fill(kUntouched);
        calls.clear();
    }
    void SetWidth(int w)
    {
        rect.setWidth(w);
        Clear();
    }

    LRESULT DefaultProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        const QRegion* r = msg == WM_NCPAINT ? tk::win32::RegionOf(HRGN(wParam)) : nullptr;
        calls.push_back({msg, wParam, lParam, r ? std::optional<QRegion>(*r) : std::nullopt, rect.width(),
                         tk::LiveGdiObjects(), modGradient::WindowDC});
        if (whileHandling) whileHandling(msg);
        switch (msg) {
        case WM_NCPAINT: Paint(r ? r->translated(-rect.topLeft()) : QRegion(image.rect())); return 0x77;
        case WM_NCACTIVATE: Paint(QRegion(image.rect())); return 1;
        case WM_GETTEXT: {
            const size_t n = std::min(size_t(wParam) - 1, text.size());
            std::memcpy(reinterpret_cast<char*>(lParam), text.data(), n);
            reinterpret_cast<char*>(lParam)[n] = '\0';
            return LRESULT(n);
        }
        case WM_GETTEXTLENGTH: return LRESULT(text.size());
        case WM_GETFONT: return LRESULT(font);
        case WM_MDIGETACTIVE:
            if (lParam) *reinterpret_cast<BOOL*>(lParam) = 0;   // the maximised flag
            return LRESULT(activeChild);
        default: return OwnReply(msg);
        }
    }
    QImage& NonClientImage() override { return image; }
    void NonClientChanged() override { ++shown; }
    QRect WindowRect() const override { return rect; }
    bool IsActive() const override { return active; }
    HWND Parent() const override { return parent; }

    QRgb At(int x, int y) const { return image.pixel(x, y) | 0xFF000000u; }
    std::vector<UINT> Messages() const
    {
        std::vector<UINT> m;
        for (const Received& c : calls) m.push_back(c.msg);
        return m;
    }

private:
    void Paint(const QRegion& region)
    {
        for (const QRect& r : region & QRegion(image.rect()))
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) image.setPixel(x, y, kPlatform);
    }
};

// A 32 x 32 icon of 2 x 2 blocks, each of its own colour, so that every pixel of its 16 x 16
// drawing shows which block it came from; its top-left 8 x 8 is black and masked out.
inline tk::Picture BlockIcon()
{
    auto impl = std::make_shared<tk::Picture::Impl>();
    impl->image = QImage(32, 32, QImage::Format_RGB32);
    impl->mask = QImage(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool hole = x < 8 && y < 8;
            impl->image.setPixel(x, y, hole ? qRgb(0, 0, 0) : qRgb(8 + 16 * (x / 2), 8 + 16 * (y / 2), 200));
            impl->mask.setPixel(x, y, hole ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
    return tk::Picture(std::shared_ptr<const tk::Picture::Impl>(impl));
}
inline QRgb BlockColour(int bx, int by)
{
    if (bx < 4 && by < 4) return qRgb(0, 0, 0);
    return qRgb(8 + 16 * bx, 8 + 16 * by, 200);
}

inline QRgb Rgb(COLORREF c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// The window hooked for the whole program, with what the hook read when it was installed.
struct Hooked {
    TestWindow window;
    tk::Picture icon = BlockIcon();
    LOGFONTA fontAtInstall{};
    Hooked()
    {
        modGradient::InstallCaptionHook(window.hwnd, icon);
        fontAtInstall = modGradient::CaptionFont;
    }
};
inline Hooked& TheHooked()
{
    static Hooked hooked;
    return hooked;
}

class CaptionTest : public ::testing::Test {
protected:
    TestWindow& win = TheHooked().window;

    void SetUp() override
    {
        win.rect = QRect(100, 50, 300, 80);
        win.active = true;
        win.parent = 0;
        win.text = "Зольдан";
        win.font = 0;
        win.activeChild = 0;
        win.whileHandling = nullptr;
        win.Clear();
        savedFont = modGradient::CaptionFont;
        savedIcon = modGradient::WindowIcon;
        baseline = tk::LiveGdiObjects();
    }
    void TearDown() override
    {
        EXPECT_EQ(tk::LiveGdiObjects(), baseline);
        modGradient::CaptionFont = savedFont;
        modGradient::WindowIcon = savedIcon;
        tk::ResetSystemMetricsAndColours();
        tk::ResetNonClientMetrics();
    }

    // Every message leaves no paint state and no object behind.
    LRESULT Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        const int before = tk::LiveGdiObjects();
        const LRESULT result = SendMessageA(win.hwnd, msg, wParam, lParam);
        EXPECT_EQ(tk::LiveGdiObjects(), before) << "after message " << msg;
        EXPECT_EQ(modGradient::WindowDC, 0u);
        EXPECT_EQ(modGradient::MemoryDC, 0u);
        EXPECT_EQ(modGradient::ClipRegion, 0u);
        EXPECT_EQ(modGradient::CaptionFontHandle, 0u);
        return result;
    }
    // Paints the caption on top of the window's own painting, so every copied pixel shows.
    void PaintOnTop()
    {
        win.Clear();
        Send(WM_NCACTIVATE, 1);
    }

    LOGFONTA savedFont{};
    HICON savedIcon = 0;
    int baseline = 0;
};

// Black to the classic active caption colour in 30 bands: the blue of every table entry.
constexpr int kBlueRamp[31] = {4,  9,  13, 17, 21, 26, 30, 34, 39,  43,  47,  51,  56,  60,  64, 69,
                               73, 77, 81, 86, 90, 94, 99, 103, 107, 111, 116, 120, 124, 129, 133};

}
