#pragma once
// Inside the Qt backend: the classic metrics and colours our frames are drawn with, and the
// caption look the game's painter is given.
#include "toolkit/SystemLook.h"

namespace tk::classic {

constexpr int kFixedFrame = 3;   // the frame our windows have
constexpr int kCaptionHeight = 19;
constexpr int kButtonWidth = 18, kButtonHeight = 18;
constexpr int kSizingFrame = 4;   // where a caption painter starts its bar

constexpr Colour kActiveCaption = 0x00800000, kInactiveCaption = 0x00808080;
constexpr Colour kCaptionText = 0x00FFFFFF, kInactiveCaptionText = 0x00C0C0C0;
constexpr Colour kButtonFace = 0x00C0C0C0, kButtonShadow = 0x00808080, kButtonHighlight = 0x00FFFFFF;
constexpr Colour kDarkShadow = 0x00000000, kLight = 0x00C0C0C0;
constexpr Colour kButtonText = 0x00000000, kGrayText = 0x00808080;

// Bold 11-pixel letters in the family of every other text of ours, so that one family is looked up.
SystemLook CaptionLook();

}
