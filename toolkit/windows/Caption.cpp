// The game's caption bar over the system's: the look read from the system, the icon as the system
// draws it, and the painter's surface handed back to the window.
#include "toolkit/windows/GdiText.h"
#include "toolkit/windows/MainFormImpl.h"
#include "toolkit/windows/PictureImpl.h"
#include "toolkit/windows/native/SystemLook.h"

#include <algorithm>

namespace tk {

// The system stretches icons its own way: the painter gets one already at the size it draws, a
// caption button less 2, from the large picture where that is large (high DPI).
ConstPixelView MainForm::Impl::CaptionIcon(const SystemLook& look)
{
    if (icon.IsNull()) return {};
    // A caption button too small for an icon leaves the painter the small one as it is.
    const bool drawn = look.buttonWidth > 2 && look.buttonHeight > 2;
    const int w = drawn ? look.buttonWidth - 2 : 16, h = drawn ? look.buttonHeight - 2 : 16;
    if (iconImage.source != icon.impl() || iconImage.width != w || iconImage.height != h) {
        void* system = std::max(w, h) > 24 ? icon.impl()->bigIcon : icon.impl()->smallIcon;
        iconImage = IconImage{icon.impl(), w, h, {}};
        if (!native::ui::IconImageAt(system, w, h, iconImage.pixels)) iconImage.pixels.clear();
    }
    if (iconImage.pixels.empty()) return {};
    return ConstPixelView{iconImage.pixels.data(), w, h, w};
}

namespace {
SystemLook ReadSystemLook(std::optional<Font>& captionFont)
{
    // The caption font is read once; metrics and colours at every paint.
    if (!captionFont) {
        const native::ui::TextFont f = native::ui::SystemCaptionFont();
        captionFont = Font{f.face, f.pixelHeight, f.weight};
    }
    const native::ui::CaptionLook system = native::ui::SystemCaptionLook();
    SystemLook look;
    look.captionHeight = system.captionHeight;
    look.frame = system.frame;
    look.buttonWidth = system.buttonWidth;
    look.buttonHeight = system.buttonHeight;
    look.activeCaption = system.activeCaption;
    look.inactiveCaption = system.inactiveCaption;
    look.captionFont = *captionFont;
    return look;
}
}

bool MainForm::Impl::PaintCaption(int windowWidth, bool active, const std::function<SystemLook()>& lookGiven,
                                  native::ui::CaptionBar& bar)
{
    if (!captionPainter || windowWidth <= 0) return false;
    const SystemLook look = lookGiven ? lookGiven() : ReadSystemLook(captionFont);

    // A fresh caption surface holds black, as the system's own would.
    bar.width = windowWidth;
    bar.height = kCaptionSurfaceHeight;
    bar.pixels.assign(size_t(bar.width) * size_t(bar.height), 0xFF000000u);
    windows::GdiText letters;
    Canvas canvas(PixelView{bar.pixels.data(), bar.width, bar.height, bar.width}, letters);
    const ConstPixelView iconView = CaptionIcon(look);
    const CaptionPainted painted = captionPainter(canvas, windowWidth, active, look, iconView, caption);
    const Rect& c = painted.copied;
    const Rect& e = painted.excluded;
    bar.copied[0] = c.left, bar.copied[1] = c.top, bar.copied[2] = c.right, bar.copied[3] = c.bottom;
    bar.excluded[0] = e.left, bar.excluded[1] = e.top, bar.excluded[2] = e.right, bar.excluded[3] = e.bottom;
    return true;
}

}
