#pragma once
// Inside the toolkit: what a picture holds.
#include "toolkit/Picture.h"

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <optional>

namespace tk {

// A 24-bit bottom-up bitmap as stored in the program, read row by row when its pixels are needed.
struct StoredBitmap {
    const uchar* pixels = nullptr;   // the first stored row, which is the bottom one
    QByteArray unpacked;             // holds the pixels when the resource had to be unpacked
    QSize size;
    qint64 stride = 0;
    // The top-left part of the picture, clipped to its size.
    QImage Decode(QSize part) const;
};

struct Picture::Impl {
    mutable QImage image;   // the colour image (for an icon: its large size); see Pixels
    QImage mask;            // icons only: white where transparent
    QIcon icon;             // icons only: every size with its transparency
    // A large picture is decoded only as far as it is shown: image then holds its top-left part.
    std::optional<StoredBitmap> stored;

    QSize Size() const { return stored ? stored->size : image.size(); }
    // The pixels, decoded at least as far as part reaches (all of them by default).
    const QImage& Pixels(QSize part = QSize(1 << 20, 1 << 20)) const
    {
        if (stored) {
            const QSize want = part.boundedTo(stored->size);
            if (image.width() < want.width() || image.height() < want.height())
                image = stored->Decode(want.expandedTo(image.size()));
        }
        return image;
    }
};

}
