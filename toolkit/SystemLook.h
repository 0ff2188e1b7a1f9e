#pragma once
// What the platform's caption bars look like: their metrics in pixels, their colours and font.
// Each backend gives its own at every paint, so a change of the system's shows at the next one.
#include "toolkit/Canvas.h"
#include "toolkit/Types.h"

namespace tk {

struct SystemLook {
    int captionHeight = 19;   // the caption bar with its bottom line
    int frame = 4;            // from the window's outer edge to the caption, across and down
    int buttonWidth = 18;     // a caption button
    int buttonHeight = 18;
    Colour activeCaption = 0x00800000;
    Colour inactiveCaption = 0x00808080;
    Font captionFont;
};

}
