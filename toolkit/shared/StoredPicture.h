#pragma once
// A large picture kept in its stored form, 24-bit bitmaps, and unpacked only as far as it is
// shown, straight onto the surface: no decoded copy of it is made at start. It is either one
// bitmap whose bytes stay put for the run, or tiles read one by one when their pixels are first
// wanted, so that the tiles a small board never shows are never read.
#include "toolkit/SurfacePixels.h"
#include "toolkit/shared/BitmapReading.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace tk {

// A stored file's bytes: where they lie for the whole run, or a copy when one had to be made.
struct StoredBytes {
    const uint8_t* data = nullptr;
    size_t size = 0;
    std::string copy;   // when not empty, these are the bytes
    const uint8_t* Bytes() const { return copy.empty() ? data : reinterpret_cast<const uint8_t*>(copy.data()); }
    size_t Size() const { return copy.empty() ? size : copy.size(); }
};

struct PictureSize {
    int width = 0, height = 0;
};

class StoredPicture {
public:
    // The tiles are the bitmap files NAME-COLUMN-ROW.bmp, from 0-0 at the top left.
    using ReadFile = std::function<std::optional<StoredBytes>(const std::string& file)>;
    StoredPicture(std::string tiles, ReadFile read);
    explicit StoredPicture(const Bitmap24& whole);

    // The size of the tiles from the top left that cover `width` x `height`, or as far as the
    // picture goes.
    PictureSize Covering(int width, int height) const;
    PictureSize Whole() const { return Covering(1 << 20, 1 << 20); }
    // The picture's top-left part into `to`, as far as it reaches; the rest of `to` is left alone.
    void Unpack(PixelView to) const;
    // What Cls brings back: the picture, and the classic grey where `to` reaches beyond it.
    void PaintBackground(PixelView to) const;

private:
    struct Tile {
        StoredBytes bytes;
        std::optional<Bitmap24> bitmap;
    };
    const Bitmap24* TileAt(int column, int row) const;   // null beyond the edges, or unreadable
    std::string name_;
    ReadFile read_;
    mutable std::map<std::pair<int, int>, Tile> tiles_;   // looked up so far; nodes stay put
};

}
