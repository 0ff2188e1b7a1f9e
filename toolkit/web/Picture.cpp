// The pictures come packed beside the page's program and are read from its files at first use.
#include "toolkit/web/PictureImpl.h"

#include "toolkit/shared/Inflate.h"
#include "toolkit/shared/PictureMaking.h"
#include "toolkit/shared/StoreFiles.h"


namespace tk {

// MakePicture hands back an Impl even when its file could not be read, so a set pointer alone does
// not mean there is a picture. IsNull therefore tests both, and Width and Height ask it before
// they touch impl_, which may be null.
Picture::Picture() = default;
Picture::~Picture() = default;
Picture::Picture(const Picture&) = default;
Picture& Picture::operator=(const Picture&) = default;
Picture::Picture(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

bool Picture::IsNull() const { return !impl_ || impl_->Empty(); }
int Picture::Width() const { return IsNull() ? 0 : impl_->Size().width; }
int Picture::Height() const { return IsNull() ? 0 : impl_->Size().height; }

namespace {
// A file as packed, or deflated as NAME.z.
std::optional<StoredBytes> ReadPacked(const std::string& name)
{
    StoredBytes bytes;
    // The leading slash sends store_files::Read to the packed files instead of the store. Any
    // failure under the plain name leads on to the deflated one.
    if (store_files::Read("/" + name, bytes.copy) == store_files::ReadResult::Read) return bytes;
    std::string deflated;
    if (store_files::Read("/" + name + ".z", deflated) != store_files::ReadResult::Read) return std::nullopt;
    std::optional<std::string> plain = Inflate(reinterpret_cast<const uint8_t*>(deflated.data()), deflated.size());
    if (!plain) return std::nullopt;
    bytes.copy = std::move(*plain);
    return bytes;
}

// A missing file, a failed inflation and an unreadable bitmap all end in a default-constructed
// PicturePixels: callers get no error and must look at the result.
PicturePixels Load(const char* name)
{
    PicturePixels picture;
    const std::optional<StoredBytes> bytes = ReadPacked(name);
    const std::optional<Bitmap24> bitmap = bytes ? ReadBmpFile(bytes->Bytes(), bytes->Size()) : std::nullopt;
    if (bitmap) picture.Decode(*bitmap);
    return picture;
}

// An icon's small picture, or none when it is not of its size.
std::vector<uint32_t> Small(const char* name)
{
    PicturePixels picture = Load(name);
    if (picture.width != 16 || picture.height != 16) return {};
    // A member of a local is copied on return unless it is moved.
    return std::move(picture.pixels);
}

}

std::shared_ptr<const Picture::Impl> MakePicture(int id)
{
    auto impl = std::make_shared<Picture::Impl>();
    // Assigns only the PicturePixels part of the Impl, leaving small and smallMask as they are.
    auto load = [&](const char* name) { static_cast<PicturePixels&>(*impl) = Load(name); };
    switch (id) {
    case ResCellStrip: load("cells.bmp"); break;
    case ResDigitStrip: load("digits.bmp"); break;
    case ResFaceStrip: load("faces.bmp"); break;
    case ResBackground: impl->stored.emplace("background", ReadPacked); break;   // unpacked as far as shown
    case ResLogo: load("logo.bmp"); break;
    case ResIcon:
        load("icon32.bmp");
        impl->small = Small("icon16.bmp");
        impl->smallMask = Small("icon16mask.bmp");
        break;
    default: return nullptr;
    }
    return impl;
}

}
