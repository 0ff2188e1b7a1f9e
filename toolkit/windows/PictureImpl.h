#pragma once
// Inside the Win32 backend: what a picture holds.
#include "toolkit/Picture.h"
#include "toolkit/SurfacePixels.h"

#include <vector>

namespace tk {
struct Picture::Impl {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;   // 0xFFRRGGBB, top-down
    void* smallIcon = nullptr;      // icons only: the system's, shared for the run
    void* bigIcon = nullptr;
    ConstPixelView View() const { return ConstPixelView{pixels.data(), width, height, width}; }
};
}
