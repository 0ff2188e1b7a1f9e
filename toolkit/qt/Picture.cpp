#include "toolkit/qt/PictureImpl.h"
#include "toolkit/shared/BitmapReading.h"
#include "toolkit/qt/ImagePixels.h"

#include <QResource>
#include <map>
#include <optional>

// The pictures are compiled into the program; referring to them keeps the linker from
// dropping them out of the static toolkit library.
static void InitArt()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(art);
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

bool Picture::IsNull() const { return !impl_ || impl_->Size().isEmpty(); }
int Picture::Width() const { return IsNull() ? 0 : impl_->Size().width(); }
int Picture::Height() const { return IsNull() ? 0 : impl_->Size().height(); }

QImage StoredBitmap::Decode(QSize part) const
{
    part = part.boundedTo(size);
    QImage image(part, QImage::Format_RGB32);
    UnpackBitmap(Bitmap24{size.width(), size.height(), pixels, size_t(stride)}, PixelsOf(image));   // clipped to part
    return image;
}

namespace {
// Our pictures are the 24-bit, bottom-up bitmaps our own generator writes. Reading them here
// keeps the general image reader, and the format plug-ins it loads, out of the start-up.
std::optional<StoredBitmap> Find(const char* name)
{
    QResource resource(QString(":/res/") + name);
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

QImage Load(const char* name)
{
    const std::optional<StoredBitmap> b = Find(name);
    return b ? b->Decode(b->size) : QImage();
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

std::shared_ptr<const Picture::Impl> Make(int id)
{
    InitArt();
    auto impl = std::make_shared<Picture::Impl>();
    switch (id) {
    case ResCellStrip: impl->image = Load("cells.bmp"); break;
    case ResDigitStrip: impl->image = Load("digits.bmp"); break;
    case ResFaceStrip: impl->image = Load("faces.bmp"); break;
    case ResBackground: impl->stored = Find("background.bmp"); break;   // decoded as far as shown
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

Picture LoadResPicture(int id)
{
    // Pictures are loaded once per run and shared by everyone who asks.
    static std::map<int, std::shared_ptr<const Picture::Impl>> cache;
    auto it = cache.find(id);
    if (it == cache.end()) it = cache.emplace(id, Make(id)).first;
    return Picture(it->second);
}

}
