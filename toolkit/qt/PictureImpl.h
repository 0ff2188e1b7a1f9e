#pragma once
// Inside the toolkit: what a picture holds.
#include "toolkit/Picture.h"
#include "toolkit/SurfacePixels.h"

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <map>
#include <optional>
#include <utility>

namespace tk {

// A 24-bit bottom-up bitmap as stored in the program.
struct StoredBitmap {
    const uchar* pixels = nullptr;   // the first stored row, which is the bottom one
    QByteArray unpacked;             // holds the pixels when the resource had to be unpacked
    QSize size;
    qint64 stride = 0;
};

// A picture stored as tiles, each a bitmap, read row by row when its pixels are needed. Within a
// small tile the rows of a top-left part lie close together in the program's image, and a tile
// is looked up only once its pixels are wanted: the others stay untouched, and so out of memory,
// while only a small part is shown.
class StoredPicture {
public:
    explicit StoredPicture(QString tiles) : name_(std::move(tiles)) {}
    // The size of the tiles from the top left that cover `want`, or as far as the picture goes.
    QSize Covering(QSize want) const;
    // The top-left part of the picture, clipped to its size.
    QImage Decode(QSize part) const;
    // The same straight into `to`, as far as the picture reaches; the rest of `to` is left alone.
    void Unpack(PixelView to) const;
private:
    const StoredBitmap* Tile(int column, int row) const;   // null beyond the edges, or unreadable
    QString name_;   // the tiles are name-COLUMN-ROW.bmp, from 0-0 at the top left
    mutable std::map<std::pair<int, int>, std::optional<StoredBitmap>> tiles_;   // looked up so far
};

struct Picture::Impl {
    mutable QImage image;   // the colour image (for an icon: its large size); see Pixels
    QImage mask;            // icons only: white where transparent
    QIcon icon;             // icons only: every size with its transparency
    // A large picture is decoded only as far as it is shown: image then holds its top-left part.
    std::optional<StoredPicture> stored;

    bool Empty() const { return stored ? stored->Covering(QSize(1, 1)).isEmpty() : image.isNull(); }
    QSize Size() const { return stored ? stored->Covering(QSize(1 << 20, 1 << 20)) : image.size(); }
    // The pixels, decoded at least as far as part reaches (all of them by default).
    const QImage& Pixels(QSize part = QSize(1 << 20, 1 << 20)) const
    {
        if (stored) {
            const QSize want = part.boundedTo(stored->Covering(part));
            if (image.width() < want.width() || image.height() < want.height())
                image = stored->Decode(want.expandedTo(image.size()));
        }
        return image;
    }
};

}
