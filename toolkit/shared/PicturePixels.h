#pragma once
// A picture's pixels where the backend has no image type of its own: decoded whole, or for the
// large background kept stored and unpacked onto the surface as far as it is shown.
#include "toolkit/SurfacePixels.h"
#include "toolkit/shared/BitmapReading.h"
#include "toolkit/shared/StoredPicture.h"

#include <optional>
#include <vector>

namespace tk {

struct PicturePixels {
    int width = 0, height = 0;              // of a decoded picture
    mutable std::vector<uint32_t> pixels;   // 0xFFRRGGBB, top-down; see View
    std::optional<StoredPicture> stored;    // a stored picture's size is that of its tiles

    void Decode(const Bitmap24& bitmap);
    // Asking whether there is a picture reads no more of a stored one than its first tile.
    bool Empty() const { return stored ? stored->Covering(1, 1).width == 0 : width == 0 || height == 0; }
    PictureSize Size() const { return stored ? stored->Whole() : PictureSize{width, height}; }
    // A stored picture is decoded whole at the first call.
    ConstPixelView View() const;
    // What Cls brings back, straight from the stored form where there is one.
    void PaintBackground(PixelView to) const;
};

// The same for a background that may be missing: the classic grey then.
void PaintBackground(PixelView to, const PicturePixels* background);

}
