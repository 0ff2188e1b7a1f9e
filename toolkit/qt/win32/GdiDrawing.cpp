// The drawing calls: filling, block copies, icons and text, each within the context's clip.
#include "toolkit/qt/PictureImpl.h"
#include "toolkit/qt/win32/GdiObjects.h"
#include "toolkit/qt/win32/WindowHost.h"

#include <QFontMetrics>
#include <QPainter>
#include <cstring>

using namespace tk::win32;

namespace {
// A painter on the context's surface clipped to where it may draw, or nothing at all.
struct Canvas {
    // Both pointers are borrowed, from the context table and from the bitmap or window behind it,
    // so a Canvas is meant for one call and not for keeping.
    DeviceContext* dc = nullptr;
    QImage* surface = nullptr;
    QRegion area;
};

std::optional<Canvas> CanvasOf(HDC hdc)
{
    DeviceContext* dc = ContextOf(hdc);
    if (!dc) return std::nullopt;
    QImage* surface = SurfaceOf(*dc);
    if (!surface) return std::nullopt;
    // The area may be empty when the clip misses the surface. That is still a canvas: the calls
    // then draw nothing but do not fail.
    return Canvas{dc, surface, DrawableArea(*dc, *surface)};
}

// A window hears of what was painted over in its image.
void Covered(const Canvas& c, const QRegion& area)
{
    // A memory context has no window, so nobody is told.
    if (c.dc->window)
        if (WindowHost* host = FindWindow(c.dc->window)) host->Overpainted(area);
}

// An icon's colour image or mask, scaled to cx x cy by picking the nearest source pixels.
QImage Stretched(const QImage& image, int cx, int cy)
{
    QImage out(cx, cy, QImage::Format_RGB32);
    // A 32 pixel row drawn 16 wide takes source column 10 for x = 5 and 30 for x = 15, so the
    // index stays below the width. The product is 64 bits wide to keep large sizes from
    // overflowing.
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            out.setPixel(x, y, image.pixel(int(int64_t(x) * image.width() / cx), int(int64_t(y) * image.height() / cy)));
    return out;
}

QString EndEllipsis(const QString& text, const QFontMetrics& fm, int width)
{
    const QString dots = QStringLiteral("...");
    QString cut = text;
    // One character goes at a time until text and dots fit together. If the dots alone are too
    // wide, they are still returned.
    while (!cut.isEmpty() && fm.horizontalAdvance(cut + dots) > width) {
        cut.chop(1);
        // Chopping the second half of a surrogate pair leaves a first half that is no character by
        // itself, so it goes too.
        if (!cut.isEmpty() && cut.back().isHighSurrogate()) cut.chop(1);
    }
    return cut + dots;
}
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    const std::optional<COLORREF> colour = BrushColourOf(brush);
    std::optional<Canvas> c = CanvasOf(hdc);
    if (!rect || !colour || !c) return 0;
    const QRegion fill = c->area & ToQRect(rect->left, rect->top, rect->right, rect->bottom);
    QPainter p(c->surface);
    // The region is already cut to the clip, so its rectangles are filled without setting one on
    // the painter.
    for (const QRect& r : fill) p.fillRect(r, ToQColor(*colour));
    Covered(*c, fill);
    return 1;
}

BOOL OffsetRect(RECT* rect, int dx, int dy)
{
    if (!rect) return 0;
    // Edges wrap around rather than overflow, as 32-bit sums do on the platform.
    rect->left = LONG(uint32_t(rect->left) + uint32_t(dx));
    rect->right = LONG(uint32_t(rect->right) + uint32_t(dx));
    rect->top = LONG(uint32_t(rect->top) + uint32_t(dy));
    rect->bottom = LONG(uint32_t(rect->bottom) + uint32_t(dy));
    return 1;
}

BOOL BitBlt(HDC dest, int x, int y, int cx, int cy, HDC source, int x1, int y1, DWORD rop)
{
    std::optional<Canvas> to = CanvasOf(dest);
    std::optional<Canvas> from = CanvasOf(source);
    // Plain copying is the one operation supported; any other code fails before a pixel changes.
    if (!to || !from || rop != SRCCOPY) return 0;
    if (cx <= 0 || cy <= 0) return 1;
    // Only the part of the source that exists is copied, to the same offset in the target.
    const QRect wanted = ToQRect(x1, y1, int64_t(x1) + cx, int64_t(y1) + cy);
    const QRect taken = wanted & from->surface->rect();
    if (taken.isEmpty()) return 1;
    // With x = 10, x1 = -3 and cx = 8, source columns 0 to 4 exist, and the copy starts at 10 + 0
    // + 3 = 13. What lies left of that in the target is untouched.
    const QPoint target(int(int64_t(x) + taken.left() - x1), int(int64_t(y) + taken.top() - y1));
    const QImage pixels = from->surface->copy(taken);   // the source may be the target itself
    const QRegion area = to->area & QRect(target, taken.size());
    if (area.isEmpty()) return 1;
    QPainter p(to->surface);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setClipRegion(area);
    p.drawImage(target, pixels);
    Covered(*to, area);
    return 1;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flickerFree, UINT flags)
{
    (void)step, (void)flickerFree;   // no animated icons; the copy never flickers anyway
    const tk::Picture* picture = IconOf(icon);
    std::optional<Canvas> c = CanvasOf(hdc);
    // DI_NORMAL is the image and mask bits together, so at least one of them must be set.
    if (!picture || !c || (flags & DI_NORMAL) == 0 || cx < 0 || cy < 0) return 0;
    const QImage& colour = picture->impl()->image;
    const QImage& mask = picture->impl()->mask;
    if (cx == 0) cx = colour.width();
    if (cy == 0) cy = colour.height();
    const QImage image = Stretched(colour, cx, cy);
    const QImage holes = mask.isNull() ? QImage() : Stretched(mask, cx, cy);
    QImage out(cx, cy, QImage::Format_ARGB32);
    for (int py = 0; py < cy; ++py)
        for (int px = 0; px < cx; ++px) {
            // A light mask pixel is a hole; an icon without a mask has none.
            const bool transparent = !holes.isNull() && qRed(holes.pixel(px, py)) > 127;
            // Zero is fully transparent, so a hole in a normal draw shows what was there. The
            // image alone ignores holes, and the mask alone is drawn as it is, or black when there
            // is none.
            QRgb v = 0;
            if ((flags & DI_NORMAL) == DI_MASK) v = holes.isNull() ? qRgb(0, 0, 0) : holes.pixel(px, py);
            else if ((flags & DI_NORMAL) == DI_IMAGE || !transparent) v = image.pixel(px, py) | 0xFF000000u;
            out.setPixel(px, py, v);
        }
    const QRegion area = c->area & QRect(x, y, cx, cy);
    if (area.isEmpty()) return 1;
    QPainter p(c->surface);
    p.setClipRegion(area);
    p.drawImage(QPoint(x, y), out);
    return 1;
}

int SetBkMode(HDC hdc, int mode)
{
    DeviceContext* dc = ContextOf(hdc);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    // The old mode is returned so that the caller can put it back; 0 means failure.
    return std::exchange(dc->bkMode, mode);
}

COLORREF SetTextColor(HDC hdc, COLORREF colour)
{
    DeviceContext* dc = ContextOf(hdc);
    // Zero would be black, a valid colour, so failure has a value of its own.
    if (!dc) return CLR_INVALID;
    return std::exchange(dc->textColour, colour & 0x00FFFFFF);
}

int DrawTextA(HDC hdc, const char* text, int count, RECT* rect, UINT format)
{
    std::optional<Canvas> c = CanvasOf(hdc);
    if (!c || !rect || (!text && count != 0)) return 0;
    // A negative count means the text ends at its null. The text cannot be null here: the check
    // above lets that through with a count of 0 alone.
    if (count < 0) count = int(std::strlen(text));
    const QString s = QString::fromUtf8(text, count);
    const QFont* selected = FontOf(c->dc->font);
    const QFont font = selected ? *selected : QFont();
    // Measured for the surface, so that the widths agree with what the painter draws on it.
    const QFontMetrics fm(font, c->surface);

    const int64_t width = int64_t(rect->right) - rect->left;
    const QString shown = (format & DT_END_ELLIPSIS) && fm.horizontalAdvance(s) > width
                              ? EndEllipsis(s, fm, int(std::max<int64_t>(width, 0)))
                              : s;
    const int textWidth = fm.horizontalAdvance(shown), height = fm.height();
    int64_t x = rect->left, y = rect->top;
    // In a rectangle from 10 to 110, text 40 wide starts at 10 + (100 - 40) / 2 = 40. Text wider
    // than the rectangle sticks out on both sides.
    if (format & DT_CENTER) x += (width - textWidth) / 2;
    else if (format & DT_RIGHT) x = int64_t(rect->right) - textWidth;
    // Vertical placement counts for a single line only, and bottom wins over centre.
    if (format & DT_SINGLELINE) {
        if (format & DT_BOTTOM) y = int64_t(rect->bottom) - height;
        else if (format & DT_VCENTER) y += (int64_t(rect->bottom) - rect->top - height) / 2;
    }

    QRegion area = c->area;
    if (!(format & DT_NOCLIP)) area &= ToQRect(rect->left, rect->top, rect->right, rect->bottom);
    const QRect extent = ToQRect(x, y, x + textWidth, y + height);
    if (!area.isEmpty() && !extent.isEmpty()) {
        QPainter p(c->surface);
        p.setClipRegion(area);
        // The background covers the text's own extent, not the whole rectangle.
        if (c->dc->bkMode == OPAQUE) p.fillRect(extent, ToQColor(c->dc->bkColour));
        p.setFont(font);
        p.setPen(ToQColor(c->dc->textColour));
        // Qt places text by its baseline, so the ascent is added to the top.
        p.drawText(QPoint(extent.left(), extent.top() + fm.ascent()), shown);
    }
    // With top 0, bottom 20 and height 14, centred text starts at 3 and the result is 17; at the
    // bottom it starts at 6 and the result is 20. Otherwise the result is the line height.
    const bool placed = (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM));
    return placed ? int(y + height - rect->top) : height;
}
