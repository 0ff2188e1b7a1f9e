#pragma once
// Inside the browser backend: where the parts of the page's game window lie, in its pixels, and
// the classic colours they are painted in. The same sizes as the desktop's frame and menu bar, so
// that the window is as large as there.
#include "toolkit/Canvas.h"
#include "toolkit/SystemLook.h"

namespace tk::web {

constexpr int kFrame = 3;
constexpr int kCaptionTop = kFrame, kCaptionHeight = 19;
constexpr int kMenuTop = kCaptionTop + kCaptionHeight, kMenuHeight = 19;
constexpr int kClientTop = kMenuTop + kMenuHeight + 1;

constexpr Colour kActiveCaption = 0x00800000, kInactiveCaption = 0x00808080;
constexpr Colour kCaptionText = 0x00FFFFFF, kInactiveCaptionText = 0x00C0C0C0;
constexpr Colour kButtonFace = 0x00C0C0C0, kButtonShadow = 0x00808080, kButtonHighlight = 0x00FFFFFF;
constexpr Colour kDarkShadow = 0x00000000, kLight = 0x00C0C0C0, kMenuBarLine = 0x00ACACAC;
constexpr Colour kButtonText = 0x00000000, kGrayText = 0x00808080, kHighlight = 0x00800000;

// The page's own letters: the faces the page embeds, in the desktop's sizes.
const Font& CaptionFont();   // bold 11 pixels
const Font& MenuFont();      // 12 pixels

enum class CaptionButton { None, Minimise, Maximise, Close };

Rect CaptionButtonRect(int windowWidth, CaptionButton button);
CaptionButton CaptionButtonAt(int windowWidth, int x, int y);
Rect CaptionBar(int windowWidth);

// The caption bar's look handed to the game's painter.
SystemLook CaptionLook();

}
