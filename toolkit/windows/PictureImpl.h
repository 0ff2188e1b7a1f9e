#pragma once
// Inside the Win32 backend: what a picture holds.
#include "toolkit/Picture.h"
#include "toolkit/SurfacePixels.h"
#include "toolkit/shared/BitmapReading.h"

#include <optional>
#include <vector>

namespace tk {
struct Picture::Impl {
    int width = 0, height = 0;
    mutable std::vector<uint32_t> pixels;   // 0xFFRRGGBB, top-down; see View
    void* smallIcon = nullptr;              // icons only: the system's, shared for the run
    void* bigIcon = nullptr;
    // The background stays in the program's resource, unpacked straight onto the surface as far
    // as it reaches, so that no decoded copy of it is kept.
    std::optional<Bitmap24> stored;
    ConstPixelView View() const
    {
        if (stored && pixels.empty()) {
            pixels.resize(size_t(width) * size_t(height));
            UnpackBitmap(*stored, PixelView{pixels.data(), width, height, width});
        }
        return ConstPixelView{pixels.data(), width, height, width};
    }
    // What Cls brings back onto `to`.
    void PaintBackground(PixelView to) const
    {
        if (!stored) return SurfaceBackground(to, View());
        if (width < to.width || height < to.height) SurfaceBackground(to, ConstPixelView{});   // grey beyond it
        UnpackBitmap(*stored, to);
    }
};
}
