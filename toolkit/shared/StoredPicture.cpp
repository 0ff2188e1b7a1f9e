/*
 * Measures and unpacks a picture made of tiles. Each tile is reached through TileAt, which asks
 * the reader once and remembers the answer, a missing tile included. Covering walks the top row
 * and the left column to learn the size, Unpack walks the grid within that size, and
 * PaintBackground first lays the grey where the picture falls short.
 */
#include "toolkit/shared/StoredPicture.h"

#include <algorithm>

namespace tk {

StoredPicture::StoredPicture(std::string tiles, ReadFile read) : name_(std::move(tiles)), read_(std::move(read)) {}

StoredPicture::StoredPicture(const Bitmap24& whole)
{
    // The reader stays empty here, so TileAt finds nothing at any other place and the picture ends
    // with this one tile.
    tiles_[{0, 0}].bitmap = whole;
}

const Bitmap24* StoredPicture::TileAt(int column, int row) const
{
    auto [it, added] = tiles_.try_emplace({column, row});
    Tile& tile = it->second;
    if (added && read_) {
        std::optional<StoredBytes> bytes = read_(name_ + "-" + std::to_string(column) + "-" + std::to_string(row) + ".bmp");
        if (bytes) {
            tile.bytes = std::move(*bytes);   // the node never moves, so a copy's bytes stay put
            tile.bitmap = ReadBmpFile(tile.bytes.Bytes(), tile.bytes.Size());
        }
    }
    return tile.bitmap ? &*tile.bitmap : nullptr;
}

PictureSize StoredPicture::Covering(int width, int height) const
{
    PictureSize covered;
    for (int column = 0; covered.width < width; ++column) {
        const Bitmap24* tile = TileAt(column, 0);
        if (!tile) break;
        covered.width += tile->width;
    }
    for (int row = 0; covered.height < height; ++row) {
        const Bitmap24* tile = TileAt(0, row);
        if (!tile) break;
        covered.height += tile->height;
    }
    if (covered.width == 0 || covered.height == 0) return {};
    return covered;
}

void StoredPicture::Unpack(PixelView to) const
{
    const PictureSize covered = Covering(to.width, to.height);
    const int width = std::min(to.width, covered.width), height = std::min(to.height, covered.height);
    for (int row = 0, y = 0; y < height; ++row) {
        const Bitmap24* first = TileAt(0, row);
        if (!first) break;
        for (int column = 0, x = 0; x < width; ++column) {
            const Bitmap24* tile = TileAt(column, row);
            if (!tile) break;
            // Each tile gets only the room left from its corner on: with 300-wide tiles and 500 to
            // fill, the second gets a width of 200.
            UnpackBitmap(*tile, PixelView{to.Row(y) + x, width - x, height - y, to.stride});
            x += tile->width;
        }
        // The row's first tile sets the step down for the whole row.
        y += first->height;
    }
}

void StoredPicture::PaintBackground(PixelView to) const
{
    const PictureSize covered = Covering(to.width, to.height);
    if (covered.width < to.width || covered.height < to.height) SurfaceBackground(to, ConstPixelView{});
    Unpack(to);
}

}
