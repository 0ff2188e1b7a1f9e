#include "toolkit/qt/PictureImpl.h"
#include "toolkit/shared/BitmapReading.h"
#include "toolkit/shared/PictureMaking.h"
#include "toolkit/qt/ImagePixels.h"

#include <QResource>
#include <optional>

// The pictures are compiled into the program; referring to them keeps the linker from
// dropping them out of the static toolkit library.
static void InitArt()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(art);
        Q_INIT_RESOURCE(art_more);
        return true;
    }();
    (void)done;
}

namespace tk {

Picture::Picture() = default;
Picture::~Picture() = default;
Picture::Picture(const Picture&) = default;
Picture& Picture::operator=(const Picture&) = default;
Picture::Picture(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

bool Picture::IsNull() const { return !impl_ || impl_->Empty(); }
int Picture::Width() const { return IsNull() ? 0 : impl_->Size().width(); }
int Picture::Height() const { return IsNull() ? 0 : impl_->Size().height(); }

namespace {
// Our pictures are the 24-bit, bottom-up bitmaps our own generator writes. Reading them here
// keeps the general image reader, and the format plug-ins it loads, out of the start-up.
std::optional<StoredBitmap> ReadBitmap(const QString& name)
{
    QResource resource(":/res/" + name);
    StoredBitmap b;
    // Stored uncompressed, so the pixels are read straight from the program's image.
    if (resource.compressionAlgorithm() != QResource::NoCompression) b.unpacked = resource.uncompressedData();
    const uchar* data = b.unpacked.isEmpty() ? resource.data() : reinterpret_cast<const uchar*>(b.unpacked.constData());
    const qint64 size = b.unpacked.isEmpty() ? resource.size() : b.unpacked.size();
    const std::optional<Bitmap24> bitmap = ReadBmpFile(data, size_t(std::max<qint64>(size, 0)));
    if (!bitmap) return std::nullopt;
    b.pixels = bitmap->bottomRow;
    b.size = QSize(bitmap->width, bitmap->height);
    b.stride = qint64(bitmap->stride);
    return b;
}
}

const StoredBitmap* StoredPicture::Tile(int column, int row) const
{
    auto [it, added] = tiles_.try_emplace({column, row});
    if (added) it->second = ReadBitmap(QString("%1-%2-%3.bmp").arg(name_).arg(column).arg(row));
    return it->second ? &*it->second : nullptr;
}

QSize StoredPicture::Covering(QSize want) const
{
    QSize covered(0, 0);
    for (int column = 0; covered.width() < want.width(); ++column) {
        const StoredBitmap* tile = Tile(column, 0);
        if (!tile) break;
        covered.rwidth() += tile->size.width();
    }
    for (int row = 0; covered.height() < want.height(); ++row) {
        const StoredBitmap* tile = Tile(0, row);
        if (!tile) break;
        covered.rheight() += tile->size.height();
    }
    return covered.isEmpty() ? QSize(0, 0) : covered;
}

void StoredPicture::Unpack(PixelView to) const
{
    const QSize part = QSize(to.width, to.height).boundedTo(Covering(QSize(to.width, to.height)));
    for (int row = 0, y = 0; y < part.height(); ++row) {
        const StoredBitmap* first = Tile(0, row);
        if (!first) break;
        for (int column = 0, x = 0; x < part.width(); ++column) {
            const StoredBitmap* tile = Tile(column, row);
            if (!tile) break;
            const PixelView into{to.Row(y) + x, part.width() - x, part.height() - y, to.stride};
            UnpackBitmap(Bitmap24{tile->size.width(), tile->size.height(), tile->pixels, size_t(tile->stride)}, into);
            x += tile->size.width();
        }
        y += first->size.height();
    }
}

QImage StoredPicture::Decode(QSize part) const
{
    QImage image(part.boundedTo(Covering(part)), QImage::Format_RGB32);
    image.fill(Qt::black);   // where a tile cannot be read
    Unpack(PixelsOf(image));
    return image;
}

namespace {
QImage Load(const char* name)
{
    const std::optional<StoredBitmap> b = ReadBitmap(name);
    if (!b) return QImage();
    QImage image(b->size, QImage::Format_RGB32);
    UnpackBitmap(Bitmap24{b->size.width(), b->size.height(), b->pixels, size_t(b->stride)}, PixelsOf(image));
    return image;
}

// The window manager wants transparency; the mask marks it the way the icon's own format does.
QPixmap WithMask(const QImage& colour, const QImage& mask)
{
    QImage argb = colour.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qRed(mask.pixel(x, y)) > 127) argb.setPixel(x, y, 0);
    return QPixmap::fromImage(argb);
}

}

std::shared_ptr<const Picture::Impl> MakePicture(int id)
{
    InitArt();
    auto impl = std::make_shared<Picture::Impl>();
    switch (id) {
    case ResCellStrip: impl->image = Load("cells.bmp"); break;
    case ResDigitStrip: impl->image = Load("digits.bmp"); break;
    case ResFaceStrip: impl->image = Load("faces.bmp"); break;
    case ResBackground: impl->stored.emplace("background"); break;   // decoded as far as shown
    case ResLogo: impl->image = Load("logo.bmp"); break;
    case ResIcon: {
        impl->image = Load("icon32.bmp");
        impl->mask = Load("icon32mask.bmp");
        impl->icon.addPixmap(WithMask(impl->image, impl->mask));
        impl->icon.addPixmap(WithMask(Load("icon16.bmp"), Load("icon16mask.bmp")));
        break;
    }
    default: return nullptr;
    }
    return impl;
}

}
