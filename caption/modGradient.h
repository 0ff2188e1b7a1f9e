#pragma once
// The caption bar as we paint it over the platform's own: a ramp of bands from black to the
// caption colour, the window icon and the caption text in white. Plain functions of what they
// are given, so any number of windows can be painted.
#include "toolkit/CaptionPainter.h"

#include <string>
#include <vector>

namespace modGradient {

// Paints the bar onto the caption surface and says what to copy onto the window and what the
// platform must leave alone afterwards.
tk::CaptionPainted PaintCaption(tk::Canvas& canvas, int width, bool active, const tk::SystemLook& look,
                                tk::ConstPixelView icon, const std::string& text);
// Fills every entry with the start colour advanced by one more step towards the end colour;
// false when it had to give up part-way (a table of one entry, or too long for its index).
bool FillGradient(std::vector<tk::Colour>& RampColours, tk::Colour startColour, tk::Colour endColour);

}
