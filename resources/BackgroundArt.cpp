// The window's background: a blue glow spreading from the bottom-right corner along ellipses.
#include "Art.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int Width = 795, Height = 596;

uint8_t Level(double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }
}

Image DrawBackground()
{
    Image img(Width, Height);
    // The ellipse through the top-right and bottom-left corners ends the glow, so both stay flat navy.
    const double rx = Width - 1, ry = Height - 1;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            double dx = (rx - x) / rx, dy = (ry - y) / ry;
            double t = std::min(1.0, std::sqrt(dx * dx + dy * dy));
            double glow = 1.0 - t;
            // A faint lift in the far top-left corner, so the dark does not look dead there.
            double corner = std::max(0.0, 1.0 - std::hypot(x, y) / 120.0);
            double blue = 46.0 + 209.0 * std::pow(glow, 1.15) + 2.0 * corner;
            double grey = 19.0 * std::pow(glow, 6.0);   // the white tinge only near the brightest corner
            img.Set(x, y, {Level(grey), Level(grey), Level(blue)});
        }
    return img;
}
