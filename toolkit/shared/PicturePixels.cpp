/*
 * Keeps a picture either as pixels decoded at once from a bitmap or in a stored form unpacked on
 * the first view, and paints backgrounds from either.
 */
#include "toolkit/shared/PicturePixels.h"

namespace tk {

void PicturePixels::Decode(const Bitmap24& bitmap)
{
    width = bitmap.width;
    height = bitmap.height;
    pixels.resize(size_t(width) * size_t(height));
    UnpackBitmap(bitmap, PixelView{pixels.data(), width, height, width});
}

ConstPixelView PicturePixels::View() const
{
    if (!stored) return ConstPixelView{pixels.data(), width, height, width};
    const PictureSize size = Size();
    // Empty pixels mean the stored form is not unpacked yet; later views reuse the same buffer.
    if (pixels.empty()) {
        pixels.resize(size_t(size.width) * size_t(size.height));
        stored->Unpack(PixelView{pixels.data(), size.width, size.height, size.width});
    }
    return ConstPixelView{pixels.data(), size.width, size.height, size.width};
}

void PicturePixels::PaintBackground(PixelView to) const
{
    // Goes round View(), so painting a background does not fill the pixel buffer.
    if (stored) return stored->PaintBackground(to);
    SurfaceBackground(to, View());
}

void PaintBackground(PixelView to, const PicturePixels* background)
{
    if (!background) return SurfaceBackground(to, ConstPixelView{});
    background->PaintBackground(to);
}

}
