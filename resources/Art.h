#pragma once
// Each picture and sound of the game, drawn or synthesised by code.
#include "Image.h"

Image DrawCellStrip();        // 16 x 256, 16 frames of 16 x 16
Image DrawDigitStrip();       // 13 x 276, 12 frames of 13 x 23
Image DrawFaceStrip();        // 24 x 120, 5 frames of 24 x 24
Image DrawBackground();       // 795 x 596
Image DrawLogo();             // 75 x 26
Image DrawIcon(int size);     // 16 or 32: the colour image, black where transparent
Image DrawIconMask(int size); // white where transparent, black where the icon is
// 48 and larger: the colour image and a mask that also holds the smoothed edge's greys.
struct IconPicture {
    Image colour, mask;
};
IconPicture DrawLargeIcon(int size);
std::vector<int16_t> SynthDing(int sampleRate);
std::vector<int16_t> SynthExplosion(int sampleRate);
