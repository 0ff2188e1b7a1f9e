// The pictures come packed beside the page's program and are read from its files at first use.
#include "toolkit/web/PictureImpl.h"

#include "toolkit/shared/BitmapReading.h"
#include "toolkit/shared/PictureMaking.h"
#include "toolkit/shared/StoreFiles.h"


namespace tk {

Picture::Picture() = default;
Picture::~Picture() = default;
Picture::Picture(const Picture&) = default;
Picture& Picture::operator=(const Picture&) = default;
Picture::Picture(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

bool Picture::IsNull() const { return !impl_ || impl_->width == 0 || impl_->height == 0; }
int Picture::Width() const { return IsNull() ? 0 : impl_->width; }
int Picture::Height() const { return IsNull() ? 0 : impl_->height; }

namespace {
std::vector<uint32_t> Load(const char* name, int& width, int& height)
{
    std::string bytes;
    width = height = 0;
    if (store_files::Read(std::string("/") + name, bytes) != store_files::ReadResult::Read) return {};
    const auto bitmap = ReadBmpFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (!bitmap) return {};
    std::vector<uint32_t> pixels(size_t(bitmap->width) * size_t(bitmap->height));
    UnpackBitmap(*bitmap, PixelView{pixels.data(), bitmap->width, bitmap->height, bitmap->width});
    width = bitmap->width;
    height = bitmap->height;
    return pixels;
}

}

std::shared_ptr<const Picture::Impl> MakePicture(int id)
{
    auto impl = std::make_shared<Picture::Impl>();
    auto load = [&](const char* name) { impl->pixels = Load(name, impl->width, impl->height); };
    switch (id) {
    case ResCellStrip: load("cells.bmp"); break;
    case ResDigitStrip: load("digits.bmp"); break;
    case ResFaceStrip: load("faces.bmp"); break;
    case ResBackground: load("background.bmp"); break;
    case ResLogo: load("logo.bmp"); break;
    case ResIcon: {
        load("icon32.bmp");
        int w = 0, h = 0;
        impl->small = Load("icon16.bmp", w, h);
        if (w != 16 || h != 16) impl->small.clear();
        impl->smallMask = Load("icon16mask.bmp", w, h);
        if (w != 16 || h != 16) impl->smallMask.clear();
        break;
    }
    default: return nullptr;
    }
    return impl;
}

}
