// The application icon: a red and white life ring. The window's own sizes (16 and 32) keep to the
// classic 16 colours; the larger ones, for the desktop, are drawn in full colour with smooth edges.
#include "Art.h"
#include "Colours.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// A ring around the picture's centre, in pixel units measured from the picture's top left corner.
struct Ring {
    double centre, outer, inner;
    double Radius(double x, double y) const { return std::hypot(x - centre, y - centre); }
    bool Covers(double x, double y) const
    {
        double r = Radius(x, y);
        return r <= outer && r >= inner;
    }
    // Four red bands between four white ones, the red ones across the diagonals.
    bool Red(double x, double y) const
    {
        double a = std::atan2(y - centre, x - centre) + std::numbers::pi / 8;
        int band = int(std::floor(a / (std::numbers::pi / 4)));
        return ((band % 2) + 2) % 2 == 1;
    }
};

// Pixel centres sit on whole numbers here, so that each pixel is wholly in or out.
Ring SmallRing(int size) { return {(size - 1) / 2.0, size / 2.0 - 0.3, size * 0.22}; }

// Pixels span whole numbers here; a little room is left round the ring for its smoothed edge.
Ring LargeRing(int size) { return {size / 2.0, size * (0.5 - 1.0 / 48), size * 0.22}; }

Rgb Scaled(Rgb c, double f)
{
    auto s = [f](uint8_t v) { return uint8_t(std::clamp(std::lround(v * f), 0L, 255L)); };
    return {s(c.r), s(c.g), s(c.b)};
}

// The colour of one point of the large ring: a dark rim at both edges and a tube shaded towards
// them, so that the ring reads as round at the sizes where there is room for it.
Rgb LargeColour(const Ring& ring, double rim, double x, double y)
{
    const bool red = ring.Red(x, y);
    const double r = ring.Radius(x, y);
    if (r > ring.outer - rim || r < ring.inner + rim) return red ? colour::Maroon : colour::Grey;
    const double across = (r - ring.inner - rim) / (ring.outer - ring.inner - 2 * rim);
    return Scaled(red ? colour::Red : colour::White, 0.8 + 0.2 * std::sin(std::numbers::pi * across));
}
}

// Black is what the mask makes transparent, so the rim is drawn in the darker shades instead.
Image DrawIcon(int size)
{
    Image img(size, size, colour::Black);
    Ring ring = SmallRing(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (!ring.Covers(x, y)) continue;
            bool rim = !ring.Covers(x - 1, y) || !ring.Covers(x + 1, y) || !ring.Covers(x, y - 1) || !ring.Covers(x, y + 1);
            bool red = ring.Red(x, y);
            if (rim) img.Set(x, y, red ? colour::Maroon : colour::Grey);
            else img.Set(x, y, red ? colour::Red : colour::White);
        }
    return img;
}

Image DrawIconMask(int size)
{
    Image img(size, size, colour::White);
    Ring ring = SmallRing(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (ring.Covers(x, y)) img.Set(x, y, colour::Black);
    return img;
}

// Each pixel is the mean of 8 x 8 points inside it: its colour that of the points the ring covers,
// its cover the share of them.
IconPicture DrawLargeIcon(int size)
{
    constexpr int grid = 8;
    const Ring ring = LargeRing(size);
    const double rim = std::max(1.0, std::round(size / 32.0));   // whole pixels keep the rim sharp
    IconPicture icon{Image(size, size, colour::Black), Image(size, size, colour::White)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int covered = 0, r = 0, g = 0, b = 0;
            for (int j = 0; j < grid; ++j)
                for (int i = 0; i < grid; ++i) {
                    const double px = x + (i + 0.5) / grid, py = y + (j + 0.5) / grid;
                    if (!ring.Covers(px, py)) continue;
                    const Rgb c = LargeColour(ring, rim, px, py);
                    ++covered, r += c.r, g += c.g, b += c.b;
                }
            if (covered == 0) continue;
            icon.colour.Set(x, y, {uint8_t(r / covered), uint8_t(g / covered), uint8_t(b / covered)});
            const uint8_t clear = uint8_t(255 - covered * 255 / (grid * grid));
            icon.mask.Set(x, y, {clear, clear, clear});
        }
    return icon;
}
