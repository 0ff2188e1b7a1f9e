#pragma once
// The caption painted onto a surface of its own, as a backend hands it: as wide as the window,
// 50 pixels high and black, drawn with Qt's letters and the classic look.
#include "caption/modGradient.h"
#include "toolkit/qt/ClassicLook.h"
#include "toolkit/qt/ImagePixels.h"
#include "toolkit/qt/QtText.h"

#include <QImage>
#include <gtest/gtest.h>
#include <string>

namespace captiontest {

constexpr QRgb kWhite = 0xFFFFFFFF;

// A 32 x 32 icon of 2 x 2 blocks, each of its own colour, so that every pixel of its 16 x 16
// drawing shows which block it came from; its top-left 8 x 8 is black (transparent in its mask).
inline QImage BlockIcon()
{
    QImage image(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool hole = x < 8 && y < 8;
            image.setPixel(x, y, hole ? qRgb(0, 0, 0) : qRgb(8 + 16 * (x / 2), 8 + 16 * (y / 2), 200));
        }
    return image;
}
inline QRgb BlockColour(int bx, int by)
{
    if (bx < 4 && by < 4) return qRgb(0, 0, 0);
    return qRgb(8 + 16 * bx, 8 + 16 * by, 200);
}

inline QRgb Rgb(tk::Colour c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// One painting of the bar: what it put on the surface and what it asked the backend to do.
struct Painted {
    QImage surface;
    tk::CaptionPainted result;
    QRgb At(int x, int y) const { return surface.pixel(x, y) | 0xFF000000u; }
};

class CaptionTest : public ::testing::Test {
protected:
    tk::SystemLook look = tk::classic::CaptionLook();
    QImage icon = BlockIcon();
    std::string text = "Зольдан";
    bool withIcon = true;

    Painted Paint(int width = 300, bool active = true)
    {
        Painted p{QImage(width, tk::kCaptionSurfaceHeight, QImage::Format_RGB32), {}};
        p.surface.fill(Qt::black);
        tk::QtText letters;
        tk::Canvas canvas(tk::PixelsOf(p.surface), letters);
        const tk::ConstPixelView iconPixels = withIcon ? tk::PixelsOf(std::as_const(icon)) : tk::ConstPixelView{};
        p.result = modGradient::PaintCaption(canvas, width, active, look, iconPixels, text);
        return p;
    }
};

// Black to the classic active caption colour in 30 bands: the blue of every table entry.
constexpr int kBlueRamp[31] = {4,  9,  13, 17, 21, 26, 30, 34, 39,  43,  47,  51,  56,  60,  64, 69,
                               73, 77, 81, 86, 90, 94, 99, 103, 107, 111, 116, 120, 124, 129, 133};

}
