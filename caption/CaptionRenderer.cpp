// Drawing the caption: a ramp of bands, the icon and the text, composed off screen and copied
// onto the window at once so that the bands never appear one by one.
#include "caption/modGradient.h"

#include "toolkit/win32/WindowCalls.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace modGradient {
namespace {
// Painting goes on past a step that fails: each step below stops at the first sum that
// overflows or division by zero, and whatever it had not set yet keeps its value.
bool Add(int32_t a, int32_t b, int32_t& out) { return !__builtin_add_overflow(a, b, &out); }
bool Sub(int32_t a, int32_t b, int32_t& out) { return !__builtin_sub_overflow(a, b, &out); }
bool Mul(int32_t a, int32_t b, int32_t& out) { return !__builtin_mul_overflow(a, b, &out); }
bool Div(int32_t a, int32_t b, int32_t& out)
{
    if (b == 0 || (a == INT32_MIN && b == -1)) return false;
    out = a / b;
    return true;
}
bool Narrow(int32_t value, int16_t& out)
{
    if (value < INT16_MIN || value > INT16_MAX) return false;
    out = int16_t(value);
    return true;
}

constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr UINT kTextFormat = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
}

void PaintCaption(COLORREF startColour, COLORREF endColour)
{
    // Ww window width, Hc caption height, F frame offset, W ramp width, E right edge of the last
    // band, N bands of S pixels. All start at 0 at every call, like the step rectangle.
    int32_t Ww = 0, Hc = 0, F = 0, W = 0, N = 0, S = 0;
    int16_t E = 0;
    RECT step{};
    std::string text;
    std::vector<COLORREF> RampColours;

    [&] {
        RECT rc{};
        GetWindowRect(HookedWindow, &rc);
        if (!Sub(rc.right, rc.left, Ww)) return;
        Hc = GetSystemMetrics(SM_CYCAPTION);
    }();

    // The text comes in over a buffer of spaces; trimming takes the leading spaces and the
    // filler after the terminator, and the terminator goes last. Its own trailing spaces stay.
    [&] {
        std::string buffer(255, ' ');
        GetWindowTextA(HookedWindow, buffer.data(), 255);
        const size_t first = buffer.find_first_not_of(' ');
        if (first == std::string::npos) return;   // no terminator to drop
        const size_t last = buffer.find_last_not_of(' ');
        text = buffer.substr(first, last - first);
    }();

    // Room for three caption buttons comes off whatever buttons the window has.
    [&] {
        F = GetSystemMetrics(SM_CXFRAME);
        int32_t twoF, threeBw, w, e;
        if (!Mul(2, F, twoF) || !Sub(Ww, twoF, w) || !Mul(3, GetSystemMetrics(SM_CXSIZE), threeBw) ||
            !Sub(w, threeBw, w) || !Add(w, 6, w))
            return;
        W = w;
        if (!Add(F, W, e) || !Sub(e, 4, e) || !Narrow(e, E)) return;
        N = W / 8;
    }();

    // One colour more than there are bands; the last one is never painted.
    [&] {
        if (N < 0) return;
        RampColours.assign(size_t(N) + 1, 0);
        FillGradient(RampColours, startColour, endColour);
    }();

    [&] {
        int32_t right, bottom;
        if (!Div(W, N, S) || !Add(F, S, right) || !Add(F, Hc, bottom) || !Sub(bottom, 1, bottom)) return;
        step = RECT{F, F, right, bottom};
    }();

    // One brush per band; the last band stretches to E.
    [&] {
        for (int32_t i = 0; i < N; ++i) {
            if (size_t(i) >= RampColours.size()) return;
            const HBRUSH brush = CreateSolidBrush(RampColours[size_t(i)]);
            FillRect(MemoryDC, &step, brush);
            DeleteObject(brush);
            OffsetRect(&step, S, 0);
            if (i == N - 2) step.right = E;
        }
    }();

    // The icon's colour image alone: its transparent parts show the image's own black.
    [&] {
        if (WindowIcon == 0) {
            step.left = F;
            return;
        }
        int32_t left, at, cx, cy;
        if (!Add(F, GetSystemMetrics(SM_CXSIZE), left) || !Add(left, 2, left)) return;
        step.left = left;
        if (!Add(F, 1, at) || !Sub(GetSystemMetrics(SM_CXSIZE), 2, cx) || !Sub(GetSystemMetrics(SM_CYSIZE), 2, cy))
            return;
        DrawIconEx(MemoryDC, at, at, WindowIcon, cx, cy, 0, 0, DI_IMAGE);
    }();

    // A system caption font is made here and ours to delete; the window's font is only borrowed.
    bool ownFont = false;
    if (CaptionFont.lfHeight == 0) {
        CaptionFontHandle = HFONT(SendMessageA(HookedWindow, WM_GETFONT, 0, 0));
    } else {
        CaptionFontHandle = CreateFontIndirectA(&CaptionFont);
        ownFont = true;
    }
    const HGDIOBJ previousFont = SelectObject(MemoryDC, CaptionFontHandle);
    SetBkMode(MemoryDC, TRANSPARENT);
    SetTextColor(MemoryDC, kWhite);   // active or not

    [&] {
        int32_t left, right;
        if (!Add(step.left, 2, left)) return;
        step.left = left;
        if (!Sub(step.right, 10, right)) return;
        step.right = right;
    }();
    DrawTextA(MemoryDC, text.c_str(), int(text.size()), &step, kTextFormat);

    SelectObject(MemoryDC, previousFont);
    if (ownFont) DeleteObject(CaptionFontHandle);
    CaptionFontHandle = 0;

    [&] {
        step.left = F;
        int32_t right;
        if (!Add(step.right, 12, right)) return;
        step.right = right;
    }();

    // The excluded rectangle's right and bottom are the width less 8 and the height plus 4,
    // taken as coordinates.
    [&] {
        if (WindowDC == 0) return;
        int32_t width, cx, height, right, bottom;
        if (!Sub(step.right, step.left, width) || !Sub(width, 10, cx) || !Sub(step.bottom, step.top, height)) return;
        BitBlt(WindowDC, step.left, step.top, cx, height, MemoryDC, step.left, step.top, SRCCOPY);
        if (!Sub(width, 8, right) || !Add(height, 4, bottom)) return;
        ExcludeClipRect(WindowDC, F, F, right, bottom);
    }();
}

bool FillGradient(std::vector<COLORREF>& RampColours, COLORREF startColour, COLORREF endColour)
{
    if (RampColours.empty()) return false;
    const size_t upper = RampColours.size() - 1;
    if (upper == 0) return false;   // the increments would divide by zero
    const double U = double(upper);

    // Green and blue come out at 256/255 of their byte value; red is exact.
    double red = startColour & 0xFF;
    double green = (startColour & 0xFF00) / 255.0;
    double blue = (startColour & 0xFF0000) / 65280.0;
    const double redStep = (double(endColour & 0xFF) - red) / U;
    const double greenStep = ((endColour & 0xFF00) / 255.0 - green) / U;
    const double blueStep = ((endColour & 0xFF0000) / 65280.0 - blue) / U;

    auto clamp = [](double& v) { v = std::max(std::min(v, 255.0), 0.0); };
    auto whole = [](double v) { return COLORREF(std::nearbyint(v)); };   // ties to even
    for (size_t i = 0; i <= upper; ++i) {
        if (i > size_t(INT16_MAX)) return false;   // the index is 16-bit
        red += redStep;
        green += greenStep;
        blue += blueStep;
        clamp(red);
        clamp(green);
        clamp(blue);
        RampColours[i] = whole(red) + 256 * whole(green) + 65536 * whole(blue);
    }
    return true;
}

}
