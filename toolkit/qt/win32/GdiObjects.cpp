// The table of drawing objects and device contexts, and the clipping calls.
#include "toolkit/qt/win32/GdiObjects.h"

#include "toolkit/qt/PictureImpl.h"
#include "toolkit/win32/WindowCalls.h"
#include "toolkit/qt/win32/WindowHost.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <map>
#include <utility>
#include <variant>

namespace tk::win32 {
namespace {
struct Bitmap {
    QImage image;
};
struct Brush {
    COLORREF colour;
};
struct Font {
    QFont font;
};
struct Entry {
    // The order matters: GetObjectType uses index() to look up its kTypes list, so both must
    // change together.
    std::variant<QRegion, Bitmap, Brush, Font> object;
    bool builtIn = false;   // default objects: never counted, never destroyed
};

// A std::map leaves its entries in place, so a pointer from Find or ContextOf holds until that
// very entry is erased, whatever else is added or removed.
std::map<HGDIOBJ, Entry> objects;
std::map<HDC, DeviceContext> contexts;
std::map<HICON, Picture> icons;
std::map<const Picture::Impl*, HICON> iconOfPicture;
// One counter serves objects, contexts and icons, so a handle names one thing across the tables,
// and 0 stays free to mean none. Handles are not given out again, so a deleted one is simply not
// found.
HANDLE nextHandle = 0x1000;

HGDIOBJ Add(Entry entry)
{
    HGDIOBJ h = nextHandle++;
    objects.emplace(h, std::move(entry));
    return h;
}

template <typename T>
T* Find(HGDIOBJ h)
{
    // An unknown handle and one of another kind both give null, so callers need a single check.
    auto it = objects.find(h);
    return it == objects.end() ? nullptr : std::get_if<T>(&it->second.object);
}

HBITMAP DefaultBitmap()
{
    static const HBITMAP bitmap = [] {
        QImage one(1, 1, QImage::Format_RGB32);
        one.fill(Qt::black);
        // Built in, because each new memory context starts with this same bitmap.
        return Add(Entry{Bitmap{one}, true});
    }();
    return bitmap;
}

HFONT DefaultFont()
{
    static const HFONT font = [] {
        QFont f;   // the family of every other text of ours
        f.setPixelSize(13);
        f.setBold(true);
        f.setStyleStrategy(QFont::NoAntialias);
        return Add(Entry{Font{f}, true});
    }();
    return font;
}

bool SelectedAnywhere(HGDIOBJ h)
{
    // Bitmaps and fonts are held by handle. Regions are copied into the context and brushes are
    // named in each call, so those can be deleted at any time.
    return std::any_of(contexts.begin(), contexts.end(),
                       [h](const auto& c) { return c.second.bitmap == h || c.second.font == h; });
}

int KindOf(const QRegion& r)
{
    if (r.isEmpty()) return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

HDC AddContext(DeviceContext dc)
{
    HDC h = nextHandle++;
    contexts.emplace(h, std::move(dc));
    return h;
}
}

const QRegion* RegionOf(HRGN region)
{
    return Find<QRegion>(region);
}

DeviceContext* ContextOf(HDC hdc)
{
    auto it = contexts.find(hdc);
    return it == contexts.end() ? nullptr : &it->second;
}

QImage* SurfaceOf(const DeviceContext& dc)
{
    QImage* image = nullptr;
    // Looked up afresh at each call, since the window may have gone since the context was made. A
    // null image counts as no surface.
    if (dc.window) {
        if (WindowHost* host = FindWindow(dc.window)) image = &host->NonClientImage();
    } else if (Bitmap* b = Find<Bitmap>(dc.bitmap)) {
        image = &b->image;
    }
    return image && !image->isNull() ? image : nullptr;
}

QRegion DrawableArea(const DeviceContext& dc, const QImage& surface)
{
    const QRegion whole(surface.rect());
    // No clip means the whole surface; an empty clip is something else and leaves nothing to draw
    // on.
    return dc.clip ? *dc.clip & whole : whole;
}

const QFont* FontOf(HFONT font)
{
    Font* f = Find<Font>(font);
    return f ? &f->font : nullptr;
}

std::optional<COLORREF> BrushColourOf(HBRUSH brush)
{
    Brush* b = Find<Brush>(brush);
    return b ? std::optional<COLORREF>(b->colour) : std::nullopt;
}

const Picture* IconOf(HICON icon)
{
    auto it = icons.find(icon);
    return it == icons.end() ? nullptr : &it->second;
}

HFONT WindowFont()
{
    static const HFONT font = [] {
        QFont f = QGuiApplication::font();
        // A font set in points has no pixel size of its own, so the resolved one is asked for and
        // fixed.
        f.setPixelSize(QFontInfo(f).pixelSize());
        return Add(Entry{Font{f}, true});
    }();
    return font;
}

QRect ToQRect(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    static constexpr int64_t far = int64_t(1) << 28;
    // Edges are pulled to within 2^28 of zero, so a width is at most 2^29 and neither it nor
    // QRect's own sums overflow an int.
    auto pull = [](int64_t v) { return std::clamp(v, -far, far); };
    left = pull(left), top = pull(top), right = pull(right), bottom = pull(bottom);
    if (right <= left || bottom <= top) return QRect();
    // The right and bottom edges are exclusive: 10 to 15 gives a width of 5.
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

}

using namespace tk::win32;

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    // Corners given in the wrong order describe the same rectangle, where ToQRect alone would
    // return an empty one.
    return Add(Entry{QRegion(ToQRect(std::min(left, right), std::min(top, bottom), std::max(left, right),
                                     std::max(top, bottom)))});
}

BOOL DeleteObject(HGDIOBJ object)
{
    auto it = objects.find(object);
    if (it == objects.end()) return 0;
    // Deleting a default object reports success but keeps it, since later contexts still start
    // with it.
    if (it->second.builtIn) return 1;
    if (SelectedAnywhere(object)) return 0;   // it would leave the context drawing on nothing
    objects.erase(it);
    return 1;
}

DWORD GetObjectType(HGDIOBJ object)
{
    // Contexts live in a table of their own, so they are looked for before the objects.
    if (auto it = contexts.find(object); it != contexts.end()) return it->second.window ? OBJ_DC : OBJ_MEMDC;
    auto it = objects.find(object);
    if (it == objects.end()) return 0;
    static constexpr DWORD kTypes[] = {OBJ_REGION, OBJ_BITMAP, OBJ_BRUSH, OBJ_FONT};
    return kTypes[it->second.object.index()];
}

HDC CreateCompatibleDC(HDC hdc)
{
    // Zero is accepted as no model at all; another value must name a live context.
    if (hdc != 0 && !ContextOf(hdc)) return 0;
    DeviceContext dc;
    dc.bitmap = DefaultBitmap();
    dc.font = DefaultFont();
    return AddContext(std::move(dc));
}

BOOL DeleteDC(HDC hdc)
{
    auto it = contexts.find(hdc);
    if (it == contexts.end() || it->second.window) return 0;   // a window's context goes back by ReleaseDC
    contexts.erase(it);
    return 1;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    if (!ContextOf(hdc) || width < 0 || height < 0) return 0;
    // A zero side becomes one pixel: an empty QImage is null and would look like a failed
    // allocation below.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    if (image.isNull()) return 0;   // too big to hold
    image.fill(Qt::black);
    return Add(Entry{Bitmap{std::move(image)}});
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    DeviceContext* dc = ContextOf(hdc);
    if (!dc) return 0;
    // The region is copied as the clip and not held, so the result is the kind of region, not an
    // earlier handle to select back.
    if (Find<QRegion>(object)) return HGDIOBJ(SelectClipRgn(hdc, object));
    // The earlier handle is returned, so the caller can restore it and then delete its own.
    if (Find<Font>(object)) return std::exchange(dc->font, object);
    if (Find<Bitmap>(object)) {
        // A window's context draws on the window's image and takes no bitmap.
        if (dc->window) return 0;
        const bool elsewhere = std::any_of(contexts.begin(), contexts.end(), [&](const auto& c) {
            // The default bitmap is exempt, as many contexts hold it at once.
            return c.first != hdc && c.second.bitmap == object && object != DefaultBitmap();
        });
        if (elsewhere) return 0;   // a bitmap lives in one context at a time
        return std::exchange(dc->bitmap, object);
    }
    return 0;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    DeviceContext* dc = ContextOf(hdc);
    if (!dc) return 0;
    if (type == OBJ_FONT) return dc->font;
    if (type == OBJ_BITMAP) return dc->bitmap;
    return 0;
}

int SelectClipRgn(HDC hdc, HRGN region)
{
    DeviceContext* dc = ContextOf(hdc);
    if (!dc) return RGN_ERROR;
    if (region == 0) {
        dc->clip.reset();
        // Without a clip the drawable area is the surface's one rectangle.
        return SIMPLEREGION;
    }
    const QRegion* r = RegionOf(region);
    if (!r) return RGN_ERROR;
    // A copy, so the caller may change or delete its region without affecting the clip.
    dc->clip = *r;
    return KindOf(*r);
}

int OffsetClipRgn(HDC hdc, int dx, int dy)
{
    DeviceContext* dc = ContextOf(hdc);
    if (!dc) return RGN_ERROR;
    if (!dc->clip) return SIMPLEREGION;
    dc->clip->translate(dx, dy);
    return KindOf(*dc->clip);
}

int GetClipRgn(HDC hdc, HRGN region)
{
    DeviceContext* dc = ContextOf(hdc);
    QRegion* r = Find<QRegion>(region);
    if (!dc || !r) return -1;
    // No clip is told apart from an error by 0 against -1, and the caller's region is left as it
    // was.
    if (!dc->clip) return 0;
    *r = *dc->clip;
    return 1;
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    DeviceContext* dc = ContextOf(hdc);
    if (!dc) return RGN_ERROR;
    // No clip stands for the whole surface, which must be spelled out as a region before a piece
    // can be cut from it.
    if (!dc->clip) {
        const QImage* surface = SurfaceOf(*dc);
        if (!surface) return RGN_ERROR;
        dc->clip = QRegion(surface->rect());
    }
    *dc->clip -= ToQRect(std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom));
    return KindOf(*dc->clip);
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    return Add(Entry{Brush{colour & 0x00FFFFFF}});
}

HFONT CreateFontIndirectA(const LOGFONTA* font)
{
    if (!font) return 0;
    QFont f;
    // The name may fill all 32 bytes without a null, so the search stops there. An empty name
    // keeps Qt's default family.
    const size_t nameLength = std::find(font->lfFaceName, font->lfFaceName + 32, '\0') - font->lfFaceName;
    if (nameLength) f.setFamily(QString::fromUtf8(font->lfFaceName, qsizetype(nameLength)));
    // Weight 0 leaves the choice to us and becomes 400; others are kept within the 1 to 1000 that
    // Qt accepts.
    f.setWeight(QFont::Weight(std::clamp(font->lfWeight ? font->lfWeight : 400, 1, 1000)));
    f.setItalic(font->lfItalic);
    f.setUnderline(font->lfUnderline);
    f.setStrikeOut(font->lfStrikeOut);
    // Only an explicit request gets smoothed edges; the classic look is crisp.
    const bool smooth = font->lfQuality == 4 || font->lfQuality == 5;
    f.setStyleStrategy(smooth ? QFont::PreferAntialias : QFont::NoAntialias);
    // The sign picks the measure: -13 gives characters of 13 pixels, and 0 falls back to 12.
    if (font->lfHeight <= 0) {
        // Negative: the height of the characters themselves.
        f.setPixelSize(font->lfHeight == 0 ? 12 : int(std::clamp<int64_t>(-int64_t(font->lfHeight), 1, 2048)));
    } else {
        // Positive: the height of the whole cell, leading included; take the largest that fits.
        int size = int(std::min<LONG>(font->lfHeight, 2048));
        // Starts at the full height and steps down while the font's line is taller than asked, but
        // not below 1.
        f.setPixelSize(size);
        while (size > 1 && QFontMetrics(f).height() > font->lfHeight) f.setPixelSize(--size);
    }
    return Add(Entry{Font{f}});
}

HDC GetWindowDC(HWND hWnd)
{
    if (!FindWindow(hWnd)) return 0;
    DeviceContext dc;
    // No bitmap is set: SurfaceOf goes by the window. Each call makes a new context, which stays
    // in the table until ReleaseDC.
    dc.window = hWnd;
    dc.font = DefaultFont();
    return AddContext(std::move(dc));
}

int ReleaseDC(HWND hWnd, HDC hdc)
{
    auto it = contexts.find(hdc);
    // The context must belong to the very window named, and a memory context is refused.
    if (it == contexts.end() || it->second.window == 0 || it->second.window != hWnd) return 0;
    contexts.erase(it);
    // Drawing went into the window's image, so the host is told once the context is back. If the
    // window has gone, the context is still released.
    if (WindowHost* host = FindWindow(hWnd)) host->NonClientChanged();
    return 1;
}

namespace tk {
int LiveGdiObjects()
{
    const auto made = std::count_if(objects.begin(), objects.end(), [](const auto& o) { return !o.second.builtIn; });
    // Contexts of both kinds count; icons do not.
    return int(made + contexts.size());
}

HICON IconHandle(const Picture& picture)
{
    if (picture.IsNull()) return 0;
    // Found by the address of the picture's data, so asking again for the same data gives the same
    // handle and the table does not grow.
    auto it = iconOfPicture.find(picture.impl());
    if (it != iconOfPicture.end()) return it->second;
    // The table keeps the picture, so its handle never points at freed pixels.
    const HICON h = nextHandle++;
    icons.emplace(h, picture);
    iconOfPicture.emplace(picture.impl(), h);
    return h;
}
}
