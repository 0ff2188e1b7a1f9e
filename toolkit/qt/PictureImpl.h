#pragma once
// Inside the toolkit: what a picture holds.
#include "toolkit/Picture.h"
#include "toolkit/SurfacePixels.h"
#include "toolkit/shared/StoredPicture.h"

#include <QIcon>
#include <QImage>
#include <optional>

namespace tk {

struct Picture::Impl {
    mutable QImage image;   // the colour image (for an icon: its large size); see Pixels
    QImage mask;            // icons only: white where transparent
    QIcon icon;             // icons only: every size with its transparency
    // A large picture is decoded only as far as it is shown: image then holds its top-left part.
    std::optional<StoredPicture> stored;

    bool Empty() const { return stored ? Covered(QSize(1, 1)).isEmpty() : image.isNull(); }
    QSize Size() const { return stored ? Covered(QSize(1 << 20, 1 << 20)) : image.size(); }
    // The pixels, decoded at least as far as part reaches (all of them by default).
    const QImage& Pixels(QSize part = QSize(1 << 20, 1 << 20)) const
    {
        if (stored) {
            const QSize want = part.boundedTo(Covered(part));
            if (image.width() < want.width() || image.height() < want.height()) image = Decode(want.expandedTo(image.size()));
        }
        return image;
    }
private:
    // The stored tiles that cover `want`, looked up only as far as that.
    QSize Covered(QSize want) const
    {
        const PictureSize covered = stored->Covering(want.width(), want.height());
        return QSize(covered.width, covered.height);
    }
    QImage Decode(QSize part) const;   // the top-left part of the stored picture
};

}
