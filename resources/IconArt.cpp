// The application icon: a red and white life ring, in the classic 16 colours only.
#include "Art.h"
#include "Colours.h"

#include <cmath>
#include <numbers>

namespace {
struct Ring {
    double centre, outer, inner;
    explicit Ring(int size) : centre((size - 1) / 2.0), outer(size / 2.0 - 0.3), inner(size * 0.22) {}
    double Radius(int x, int y) const { return std::hypot(x - centre, y - centre); }
    bool Covers(int x, int y) const
    {
        double r = Radius(x, y);
        return r <= outer && r >= inner;
    }
    // Four red bands between four white ones, the red ones across the diagonals.
    bool Red(int x, int y) const
    {
        double a = std::atan2(y - centre, x - centre) + std::numbers::pi / 8;
        int band = int(std::floor(a / (std::numbers::pi / 4)));
        return ((band % 2) + 2) % 2 == 1;
    }
};
}

// Black is what the mask makes transparent, so the rim is drawn in the darker shades instead.
Image DrawIcon(int size)
{
    Image img(size, size, colour::Black);
    Ring ring(size);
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
    Ring ring(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (ring.Covers(x, y)) img.Set(x, y, colour::Black);
    return img;
}
