/*
 * Looks colours up in a fixed table of sixteen.
 */
#include "toolkit/Types.h"

namespace tk {

Colour QBColor(int index)
{
    static constexpr Colour palette[16] = {
        RGB(0, 0, 0),       RGB(0, 0, 128),     RGB(0, 128, 0),     RGB(0, 128, 128),
        RGB(128, 0, 0),     RGB(128, 0, 128),   RGB(128, 128, 0),   RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(0, 0, 255),     RGB(0, 255, 0),     RGB(0, 255, 255),
        RGB(255, 0, 0),     RGB(255, 0, 255),   RGB(255, 255, 0),   RGB(255, 255, 255),
    };
    // The mask keeps any index inside the table: 17 gives entry 1, -1 entry 15.
    return palette[index & 15];
}

}
