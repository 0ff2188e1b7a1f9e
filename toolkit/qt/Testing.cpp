// The testing library's controls that read this backend's own objects.
#include "toolkit/Testing.h"

#include "toolkit/qt/Colours.h"
#include "toolkit/qt/PictureImpl.h"
#include "toolkit/qt/QtTesting.h"

namespace tk {

uint32_t PixelOf(const Picture& picture, int x, int y)
{
    if (picture.IsNull() || !picture.impl()->Pixels().valid(x, y)) return 0xFFFFFFFFu;
    return FromQRgb(picture.impl()->Pixels().pixel(x, y));
}

MainForm::Impl* ImplOf(const MainForm& form) { return TestAccess::Impl(form); }

}
