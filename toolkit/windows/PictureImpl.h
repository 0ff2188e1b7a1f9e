#pragma once
// Inside the Win32 backend: what a picture holds.
#include "toolkit/Picture.h"
#include "toolkit/shared/PicturePixels.h"

namespace tk {
// The background stays in the program's resource, unpacked straight onto the surface as far as
// it reaches, so that no decoded copy of it is kept.
struct Picture::Impl : PicturePixels {
    void* smallIcon = nullptr;   // icons only: the system's, shared for the run
    void* bigIcon = nullptr;
};
}
