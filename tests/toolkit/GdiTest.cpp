// The drawing calls the caption code stands on: what a fresh context holds, what each call
// fills, copies and clips, and that a handle which is not live makes a call fail harmlessly.
#include "toolkit/qt/PictureImpl.h"
#include "toolkit/qt/win32/GdiObjects.h"
#include "toolkit/win32/WindowCalls.h"
#include "toolkit/qt/win32/WindowHost.h"

#include <QImage>
#include <QRect>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {
constexpr QRgb kBlank = 0xFF000000;

class Window : public tk::win32::WindowHost {
public:
    Window() : image(60, 40, QImage::Format_RGB32) { image.fill(kBlank), hwnd = tk::win32::RegisterWindow(this); }
    ~Window() override { tk::win32::UnregisterWindow(hwnd); }
    LRESULT DefaultProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg != WM_GETTEXT) return 0;
        // Copies bytes, as the window's own procedure does, cutting wherever the limit falls.
        const size_t n = std::min(size_t(wParam) - 1, text.size());
        std::memcpy(reinterpret_cast<char*>(lParam), text.data(), n);
        reinterpret_cast<char*>(lParam)[n] = '\0';
        return LRESULT(n);
    }
    QImage& NonClientImage() override { return image; }
    void NonClientChanged() override { ++shown; }
    QRect WindowRect() const override { return QRect(200, 100, 60, 40); }
    bool IsActive() const override { return false; }
    QImage image;
    HWND hwnd = 0;
    int shown = 0;
    std::string text;
};

// A memory context over a fresh bitmap, released at the end of the test.
struct Memory {
    explicit Memory(int w = 40, int h = 20)
    {
        dc = CreateCompatibleDC(0);
        bitmap = CreateCompatibleBitmap(dc, w, h);
        old = SelectObject(dc, bitmap);
    }
    ~Memory()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    QImage& Pixels() const { return *tk::win32::SurfaceOf(*tk::win32::ContextOf(dc)); }
    QRgb At(int x, int y) const { return Pixels().pixel(x, y); }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

void Fill(HDC dc, RECT r, COLORREF colour)
{
    const HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

QRegion Clip(HDC dc)
{
    const HRGN r = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(dc, r), 1);
    const QRegion out = *tk::win32::RegionOf(r);
    DeleteObject(r);
    return out;
}

class GdiTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(tk::LiveGdiObjects(), live); }
    int live = tk::LiveGdiObjects();
};

TEST_F(GdiTest, MemoryContextStartsWithDefaultsAndSelectHandsBackWhatItReplaced)
{
    const HDC dc = CreateCompatibleDC(0);
    EXPECT_EQ(tk::LiveGdiObjects(), live + 1);   // the defaults are nobody's to count
    const HGDIOBJ defaultBitmap = GetCurrentObject(dc, OBJ_BITMAP);
    const HGDIOBJ defaultFont = GetCurrentObject(dc, OBJ_FONT);
    EXPECT_EQ(GetObjectType(defaultBitmap), OBJ_BITMAP);
    EXPECT_EQ(GetObjectType(defaultFont), OBJ_FONT);
    EXPECT_EQ(GetObjectType(dc), OBJ_MEMDC);

    const HBITMAP bitmap = CreateCompatibleBitmap(dc, 10, 10);
    LOGFONTA lf{};
    lf.lfHeight = -12;
    const HFONT font = CreateFontIndirectA(&lf);
    EXPECT_EQ(tk::LiveGdiObjects(), live + 3);
    EXPECT_EQ(SelectObject(dc, bitmap), defaultBitmap);
    EXPECT_EQ(SelectObject(dc, font), defaultFont);

    // A bitmap lives in one context at a time, and nothing selected can be deleted.
    const HDC other = CreateCompatibleDC(dc);
    EXPECT_EQ(SelectObject(other, bitmap), 0u);
    EXPECT_EQ(DeleteObject(bitmap), 0);
    EXPECT_EQ(DeleteObject(font), 0);
    EXPECT_EQ(SelectObject(dc, defaultBitmap), bitmap);
    EXPECT_EQ(SelectObject(dc, defaultFont), font);
    EXPECT_EQ(DeleteObject(bitmap), 1);
    EXPECT_EQ(DeleteObject(font), 1);
    EXPECT_EQ(GetObjectType(bitmap), 0u);
    EXPECT_EQ(DeleteObject(defaultFont), 1);   // defaults outlive every such call
    EXPECT_EQ(GetObjectType(defaultFont), OBJ_FONT);
    DeleteDC(other);
    DeleteDC(dc);
}

TEST_F(GdiTest, FillRectCoversLeftAndTopButNotRightAndBottom)
{
    Memory m;
    Fill(m.dc, RECT{2, 3, 5, 7}, 0x00FF8040);
    const QRgb c = qRgb(0x40, 0x80, 0xFF);
    EXPECT_EQ(m.At(2, 3), c);
    EXPECT_EQ(m.At(4, 6), c);
    EXPECT_EQ(m.At(5, 3), kBlank);
    EXPECT_EQ(m.At(2, 7), kBlank);
    EXPECT_EQ(m.At(1, 3), kBlank);
    Fill(m.dc, RECT{10, 10, 8, 12}, 0x00FFFFFF);   // inverted: nothing
    EXPECT_EQ(m.At(9, 10), kBlank);
}

TEST_F(GdiTest, ClipRegionIsACopyThatMovesShrinksAndLimitsDrawing)
{
    Window w;
    const HDC dc = GetWindowDC(w.hwnd);
    EXPECT_EQ(GetObjectType(dc), OBJ_DC);
    const HRGN probe = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(GetClipRgn(dc, probe), 0);   // a window context starts unclipped
    DeleteObject(probe);

    const HRGN r = CreateRectRgn(210, 105, 230, 125);   // screen coordinates, as the caption does
    EXPECT_EQ(SelectClipRgn(dc, r), SIMPLEREGION);
    DeleteObject(r);   // the context kept its own copy
    EXPECT_EQ(OffsetClipRgn(dc, -200, -100), SIMPLEREGION);
    EXPECT_EQ(Clip(dc), QRegion(10, 5, 20, 20));
    EXPECT_EQ(ExcludeClipRect(dc, 15, 5, 20, 25), COMPLEXREGION);
    EXPECT_EQ(Clip(dc), QRegion(10, 5, 20, 20) - QRegion(15, 5, 5, 20));

    Fill(dc, RECT{0, 0, 60, 40}, 0x00FFFFFF);
    EXPECT_EQ(w.image.pixel(10, 5), qRgb(255, 255, 255));
    EXPECT_EQ(w.image.pixel(14, 24), qRgb(255, 255, 255));
    EXPECT_EQ(w.image.pixel(15, 10), kBlank);
    EXPECT_EQ(w.image.pixel(9, 5), kBlank);
    EXPECT_EQ(w.image.pixel(30, 5), kBlank);

    // Excluding from an unclipped context starts from the whole window.
    SelectClipRgn(dc, 0);
    EXPECT_EQ(ExcludeClipRect(dc, 0, 0, 60, 10), SIMPLEREGION);
    EXPECT_EQ(Clip(dc), QRegion(0, 10, 60, 30));
    EXPECT_EQ(ReleaseDC(w.hwnd, dc), 1);
}

TEST_F(GdiTest, WindowContextDrawsFromTheWindowsCornerAndReleaseShowsIt)
{
    Window w;
    const HDC dc = GetWindowDC(w.hwnd);
    Fill(dc, RECT{0, 0, 1, 1}, 0x000000FF);
    EXPECT_EQ(w.image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(w.shown, 0);
    EXPECT_EQ(DeleteDC(dc), 0);                  // a window's context goes back by ReleaseDC
    EXPECT_EQ(ReleaseDC(w.hwnd + 4, dc), 0);     // and only to its own window
    EXPECT_EQ(ReleaseDC(w.hwnd, dc), 1);
    EXPECT_EQ(w.shown, 1);
    RECT rc{};
    EXPECT_EQ(GetWindowRect(w.hwnd, &rc), 1);
    EXPECT_EQ((std::vector<LONG>{rc.left, rc.top, rc.right, rc.bottom}), (std::vector<LONG>{200, 100, 260, 140}));
}

TEST_F(GdiTest, BlockCopyTakesWhatTheSourceHasAndKeepsToTheTargetsClip)
{
    Memory source(20, 20);
    Fill(source.dc, RECT{0, 0, 20, 20}, 0x0000FF00);
    Window w;
    const HDC dc = GetWindowDC(w.hwnd);
    ExcludeClipRect(dc, 0, 0, 12, 40);
    // Columns 10-29 wanted from x 10 on; the source ends at 20 and the clip starts at 12.
    EXPECT_EQ(BitBlt(dc, 10, 2, 20, 5, source.dc, 10, 0, SRCCOPY), 1);
    EXPECT_EQ(w.image.pixel(11, 2), kBlank);
    EXPECT_EQ(w.image.pixel(12, 2), qRgb(0, 255, 0));
    EXPECT_EQ(w.image.pixel(19, 6), qRgb(0, 255, 0));
    EXPECT_EQ(w.image.pixel(20, 2), kBlank);
    EXPECT_EQ(w.image.pixel(12, 7), kBlank);
    EXPECT_EQ(BitBlt(dc, 0, 0, 5, 5, source.dc, 0, 0, 0x00EE0086), 0);   // no other raster operation
    ReleaseDC(w.hwnd, dc);
}

TEST_F(GdiTest, IconImageAloneIgnoresTheMask)
{
    auto impl = std::make_shared<tk::Picture::Impl>();
    impl->image = QImage(4, 4, QImage::Format_RGB32);
    impl->image.fill(qRgb(0, 0, 0));
    impl->image.setPixel(2, 0, qRgb(200, 10, 10));
    impl->mask = QImage(4, 4, QImage::Format_RGB32);
    impl->mask.fill(qRgb(255, 255, 255));
    impl->mask.setPixel(2, 0, qRgb(0, 0, 0));
    const tk::Picture icon{std::shared_ptr<const tk::Picture::Impl>(impl)};
    const HICON h = tk::IconHandle(icon);
    EXPECT_EQ(tk::IconHandle(icon), h);
    EXPECT_EQ(tk::IconHandle(tk::Picture()), 0u);

    for (UINT flags : {DI_IMAGE, DI_NORMAL}) {
        Memory m;
        Fill(m.dc, RECT{0, 0, 40, 20}, 0x00FFFFFF);
        ASSERT_EQ(DrawIconEx(m.dc, 1, 1, h, 8, 8, 0, 0, flags), 1);
        // Stretched twice over: source pixel (2, 0) covers (5..6, 1..2).
        EXPECT_EQ(m.At(5, 1), qRgb(200, 10, 10));
        EXPECT_EQ(m.At(6, 2), qRgb(200, 10, 10));
        EXPECT_EQ(m.At(1, 1), flags == DI_IMAGE ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        EXPECT_EQ(m.At(9, 9), qRgb(255, 255, 255));
    }
}

QImage Text(const std::string& s, UINT format, RECT box = RECT{2, 0, 60, 20})
{
    Memory m(80, 20);
    SetBkMode(m.dc, TRANSPARENT);
    SetTextColor(m.dc, 0x00FFFFFF);
    DrawTextA(m.dc, s.c_str(), int(s.size()), &box, format);
    return m.Pixels().copy();
}

TEST_F(GdiTest, TextIsCentredOnOneLineAndCutWithAnEllipsis)
{
    constexpr UINT centred = DT_VCENTER | DT_SINGLELINE;
    EXPECT_NE(Text("Зольдан", centred), Text("", centred));
    int height = 0;
    {
        Memory scratch;
        RECT box{0, 0, 10, 10};
        height = DrawTextA(scratch.dc, "x", 1, &box, DT_SINGLELINE);
    }
    ASSERT_GT(height, 8);
    ASSERT_LT(height, 20);
    EXPECT_EQ(Text("Зольдан", centred), Text("Зольдан", DT_SINGLELINE, RECT{2, (20 - height) / 2, 60, 20}));

    // A text that does not fit is drawn as the longest start that fits followed by "...".
    const std::string longer = "Зольдан из Фортиля";
    const QImage cut = Text(longer, centred | DT_END_ELLIPSIS, RECT{2, 0, 50, 20});
    const QString letters = QString::fromUtf8(longer.c_str());
    int matched = -1;
    for (int k = 0; k < letters.size(); ++k)
        if (cut == Text(letters.left(k).toStdString() + "...", centred)) matched = k;
    EXPECT_GT(matched, 0);
    // Without the flag the text is only clipped at the box.
    const QImage clipped = Text(longer, centred, RECT{2, 0, 50, 20});
    EXPECT_NE(clipped, cut);
    for (int y = 0; y < 20; ++y)
        for (int x = 50; x < 80; ++x) ASSERT_EQ(clipped.pixel(x, y), kBlank);

    // By default the background behind the text is filled, in white.
    Memory m(80, 20);
    RECT box{2, 0, 60, 20};
    DrawTextA(m.dc, "  ", -1, &box, centred);
    EXPECT_EQ(m.At(3, 10), qRgb(255, 255, 255));
    EXPECT_EQ(m.At(40, 10), kBlank);
}

TEST_F(GdiTest, HandlesThatAreNotLiveMakeCallsFailWithoutDrawing)
{
    Memory m;
    const HBRUSH brush = CreateSolidBrush(0x00FFFFFF);
    const HGDIOBJ bogus = 0x7FFFFFF0;
    RECT r{0, 0, 10, 10};
    EXPECT_EQ(FillRect(bogus, &r, brush), 0);
    EXPECT_EQ(FillRect(m.dc, &r, bogus), 0);
    EXPECT_EQ(FillRect(m.dc, &r, m.bitmap), 0);   // a live handle of the wrong kind
    EXPECT_EQ(BitBlt(m.dc, 0, 0, 5, 5, bogus, 0, 0, SRCCOPY), 0);
    EXPECT_EQ(DrawIconEx(m.dc, 0, 0, bogus, 8, 8, 0, 0, DI_IMAGE), 0);
    EXPECT_EQ(DrawTextA(bogus, "x", 1, &r, 0), 0);
    EXPECT_EQ(SelectObject(m.dc, bogus), 0u);
    EXPECT_EQ(SelectObject(bogus, brush), 0u);
    EXPECT_EQ(SelectClipRgn(m.dc, bogus), RGN_ERROR);
    EXPECT_EQ(GetClipRgn(m.dc, bogus), -1);
    EXPECT_EQ(ExcludeClipRect(bogus, 0, 0, 1, 1), RGN_ERROR);
    EXPECT_EQ(CreateCompatibleDC(bogus), 0u);
    EXPECT_EQ(CreateCompatibleBitmap(bogus, 5, 5), 0u);
    EXPECT_EQ(DeleteObject(bogus), 0);
    EXPECT_EQ(DeleteDC(bogus), 0);
    EXPECT_EQ(GetWindowDC(bogus), 0u);
    EXPECT_EQ(SetTextColor(bogus, 0), CLR_INVALID);
    EXPECT_EQ(m.At(0, 0), kBlank);
    DeleteObject(brush);

    // A window gone while its context is still out: drawing on it fails, releasing it is safe.
    auto w = std::make_unique<Window>();
    const HWND hwnd = w->hwnd;
    const HDC dc = GetWindowDC(hwnd);
    w.reset();
    const HBRUSH b = CreateSolidBrush(0);
    EXPECT_EQ(FillRect(dc, &r, b), 0);
    EXPECT_EQ(ExcludeClipRect(dc, 0, 0, 1, 1), RGN_ERROR);
    DeleteObject(b);
    EXPECT_EQ(ReleaseDC(hwnd, dc), 1);
}

TEST_F(GdiTest, NonClientMetricsFillTheRecordOfItsOwnSizeOnly)
{
    NONCLIENTMETRICSA m{};
    EXPECT_EQ(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 0, &m, 0), 0);   // cbSize not set
    EXPECT_EQ(m.iCaptionHeight, 0);
    m.cbSize = 340;
    EXPECT_EQ(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 0, &m, 0), 1);
    unsigned char bytes[340];
    std::memcpy(bytes, &m, sizeof bytes);
    int32_t captionHeight, fontHeight, fontWeight;
    std::memcpy(&captionHeight, bytes + 20, 4);
    std::memcpy(&fontHeight, bytes + 24, 4);
    std::memcpy(&fontWeight, bytes + 24 + 16, 4);
    EXPECT_EQ(captionHeight, 19);
    EXPECT_LT(fontHeight, -10);
    EXPECT_GT(fontHeight, -13);
    EXPECT_EQ(fontWeight, 700);
    EXPECT_STRNE(reinterpret_cast<const char*>(bytes + 24 + 28), "");
    EXPECT_EQ(SystemParametersInfoA(42, 0, &m, 0), 0);
}

TEST_F(GdiTest, WindowTextIsCutAtTheLimitButNeverInsideALetter)
{
    Window w;
    w.text = std::string(10, 'a') + "Жизнь";   // every Cyrillic letter is two bytes
    char buffer[16];
    std::memset(buffer, ' ', sizeof buffer);
    // Room for 15 bytes: the first byte of the third Cyrillic letter is dropped, not kept alone.
    EXPECT_EQ(GetWindowTextA(w.hwnd, buffer, 16), 14);
    EXPECT_STREQ(buffer, "aaaaaaaaaaЖи");
    EXPECT_EQ(GetWindowTextA(w.hwnd, buffer, 15), 14);
    EXPECT_STREQ(buffer, "aaaaaaaaaaЖи");
    EXPECT_EQ(GetWindowTextA(w.hwnd + 4, buffer, 16), 0);
}

}
