// Pictures from the program's bitmap resources, read by the same code as on every system.
#include "toolkit/windows/PictureImpl.h"

#include "toolkit/shared/BitmapReading.h"
#include "toolkit/shared/PictureMaking.h"
#include "toolkit/windows/native/GameWindow.h"


namespace tk {

Picture::Picture() = default;
Picture::~Picture() = default;
Picture::Picture(const Picture&) = default;
Picture& Picture::operator=(const Picture&) = default;
// Copies of a picture share this one constant Impl, so copying does not duplicate pixels.
Picture::Picture(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

bool Picture::IsNull() const { return !impl_ || impl_->Empty(); }
int Picture::Width() const { return IsNull() ? 0 : impl_->Size().width; }
int Picture::Height() const { return IsNull() ? 0 : impl_->Size().height; }

namespace {
constexpr int kIconSize = 32;

}

std::shared_ptr<const Picture::Impl> MakePicture(int id)
{
    auto impl = std::make_shared<Picture::Impl>();
    if (id == ResIcon) {
        impl->bigIcon = native::ui::IconResource(id, kIconSize);
        impl->smallIcon = native::ui::IconResource(id, 16);
        // An icon picture needs both sizes; if either fails to load there is no picture at all.
        // Its pixels stay empty, since the system draws it from the handles.
        if (!impl->bigIcon || !impl->smallIcon) return nullptr;
        impl->width = impl->height = kIconSize;
        return impl;
    }
    const uint8_t* data = nullptr;
    size_t size = 0;
    if (!native::ui::BitmapResource(id, &data, &size)) return nullptr;
    const std::optional<Bitmap24> bitmap = ReadBitmapResource(data, size);
    if (!bitmap) return nullptr;
    // The background is stored undecoded, and every other bitmap is decoded once here. Null comes
    // back when the resource is absent or cannot be read as a bitmap.
    if (id == ResBackground) impl->stored.emplace(*bitmap);
    else impl->Decode(*bitmap);
    return impl;
}

}
