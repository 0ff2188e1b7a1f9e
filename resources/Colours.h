#pragma once
// The classic 16-colour palette the pictures are drawn in (the icon may use nothing else).
#include "Image.h"

namespace colour {
constexpr Rgb Black{0, 0, 0};
constexpr Rgb Maroon{128, 0, 0};
constexpr Rgb Green{0, 128, 0};
constexpr Rgb Olive{128, 128, 0};
constexpr Rgb Navy{0, 0, 128};
constexpr Rgb Purple{128, 0, 128};
constexpr Rgb Teal{0, 128, 128};
constexpr Rgb Silver{192, 192, 192};
constexpr Rgb Grey{128, 128, 128};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Lime{0, 255, 0};
constexpr Rgb Yellow{255, 255, 0};
constexpr Rgb Blue{0, 0, 255};
constexpr Rgb Fuchsia{255, 0, 255};
constexpr Rgb Aqua{0, 255, 255};
constexpr Rgb White{255, 255, 255};
}
