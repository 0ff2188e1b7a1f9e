// Drawing the caption: a ramp of bands, the icon and the text, composed off screen so that the
// window gets it in one copy and the bands never appear one by one.
#include "caption/modGradient.h"

#include "toolkit/Utf8Cut.h"

#include <algorithm>
#include <climits>
#include <cmath>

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

constexpr tk::Colour kWhite = 0x00FFFFFF;
// The caption text is read into a buffer of 255 bytes with its terminator.
constexpr int kTextLimit = 254;

// Corners in either order, as a clip rectangle takes them.
tk::Rect Ordered(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return tk::Rect{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}
}

tk::CaptionPainted PaintCaption(tk::Canvas& canvas, int width, bool active, const tk::SystemLook& look,
                                tk::ConstPixelView icon, const std::string& text)
{
    // Ww window width, Hc caption height, F frame offset, W ramp width, E right edge of the last
    // band, N bands of S pixels. All start at 0 at every call, like the step rectangle.
    const int32_t Ww = width, Hc = look.captionHeight;
    int32_t F = 0, W = 0, N = 0, S = 0;
    int16_t E = 0;
    tk::Rect step{};
    std::vector<tk::Colour> RampColours;
    tk::CaptionPainted painted;

    // Cut whole at the buffer's limit; leading spaces go, the caption's own trailing ones stay.
    const int whole = tk::WholeUtf8Sequences(text.c_str(), std::min<int>(int(text.size()), kTextLimit));
    const std::string cut = text.substr(0, size_t(whole));
    const size_t first = cut.find_first_not_of(' ');
    const std::string shown = first == std::string::npos ? std::string() : cut.substr(first);

    // Room for three caption buttons comes off whatever buttons the window has.
    [&] {
        F = look.frame;
        int32_t twoF, threeBw, w, e;
        if (!Mul(2, F, twoF) || !Sub(Ww, twoF, w) || !Mul(3, look.buttonWidth, threeBw) || !Sub(w, threeBw, w) ||
            !Add(w, 6, w))
            return;
        W = w;
        if (!Add(F, W, e) || !Sub(e, 4, e) || !Narrow(e, E)) return;
        N = W / 8;
    }();

    // One colour more than there are bands; the last one is never painted.
    [&] {
        if (N < 0) return;
        RampColours.assign(size_t(N) + 1, 0);
        FillGradient(RampColours, 0, active ? look.activeCaption : look.inactiveCaption);
    }();

    [&] {
        int32_t right, bottom;
        if (!Div(W, N, S) || !Add(F, S, right) || !Add(F, Hc, bottom) || !Sub(bottom, 1, bottom)) return;
        step = tk::Rect{F, F, right, bottom};
    }();

    // One band of one colour at a time; the last band stretches to E.
    [&] {
        for (int32_t i = 0; i < N; ++i) {
            if (size_t(i) >= RampColours.size()) return;
            canvas.FillRect(step, RampColours[size_t(i)]);
            // Edges wrap around rather than overflow, as the platform's rectangle sums do.
            step.left = int32_t(uint32_t(step.left) + uint32_t(S));
            step.right = int32_t(uint32_t(step.right) + uint32_t(S));
            if (i == N - 2) step.right = E;
        }
    }();

    // The icon's colour image alone: its transparent parts show the image's own black.
    [&] {
        if (!icon.bits) {
            step.left = F;
            return;
        }
        int32_t left, at, cx, cy;
        if (!Add(F, look.buttonWidth, left) || !Add(left, 2, left)) return;
        step.left = left;
        if (!Add(F, 1, at) || !Sub(look.buttonWidth, 2, cx) || !Sub(look.buttonHeight, 2, cy)) return;
        canvas.IconImage(icon, at, at, cx, cy);
    }();

    // White, active or not.
    [&] {
        int32_t left, right;
        if (!Add(step.left, 2, left)) return;
        step.left = left;
        if (!Sub(step.right, 10, right)) return;
        step.right = right;
    }();
    canvas.Text(step, look.captionFont, kWhite, shown);

    [&] {
        step.left = F;
        int32_t right;
        if (!Add(step.right, 12, right)) return;
        step.right = right;
    }();

    // The excluded rectangle's right and bottom are the width less 8 and the height plus 4,
    // taken as coordinates.
    [&] {
        int32_t w, cx, height, right, bottom;
        if (!Sub(step.right, step.left, w) || !Sub(w, 10, cx) || !Sub(step.bottom, step.top, height)) return;
        int32_t copyRight, copyBottom;
        if (Add(step.left, cx, copyRight) && Add(step.top, height, copyBottom))
            painted.copied = tk::Rect{step.left, step.top, copyRight, copyBottom};
        if (!Sub(w, 8, right) || !Add(height, 4, bottom)) return;
        painted.excluded = Ordered(F, F, right, bottom);
    }();
    return painted;
}

bool FillGradient(std::vector<tk::Colour>& RampColours, tk::Colour startColour, tk::Colour endColour)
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
    auto whole = [](double v) { return tk::Colour(std::nearbyint(v)); };   // ties to even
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
