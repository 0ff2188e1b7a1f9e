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
std::optional<StoredBytes> ReadResource(const std::string& name)
{
    QResource resource(":/res/" + QString::fromStdString(name));
    if (!resource.isValid()) return std::nullopt;
    StoredBytes b;
    // Stored uncompressed, so the pixels are read straight from the program's image.
    if (resource.compressionAlgorithm() != QResource::NoCompression) {
        b.copy = resource.uncompressedData().toStdString();
        return b;
    }
    b.data = resource.data();
    b.size = size_t(std::max<qint64>(resource.size(), 0));
    return b;
}
}

QImage Picture::Impl::Decode(QSize part) const
{
    QImage image(part.boundedTo(Covered(part)), QImage::Format_RGB32);
    image.fill(Qt::black);   // where a tile cannot be read
    stored->Unpack(PixelsOf(image));
    return image;
}

namespace {
QImage Load(const char* name)
{
    const std::optional<StoredBytes> bytes = ReadResource(name);
    const std::optional<Bitmap24> bitmap = bytes ? ReadBmpFile(bytes->Bytes(), bytes->Size()) : std::nullopt;
    if (!bitmap) return QImage();
    QImage image(bitmap->width, bitmap->height, QImage::Format_RGB32);
    UnpackBitmap(*bitmap, PixelsOf(image));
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
    case ResBackground: impl->stored.emplace("background", ReadResource); break;   // decoded as far as shown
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
