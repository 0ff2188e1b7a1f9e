// The caption code's drawing calls over the real GDI. Every object and device context made
// through them is a small number of ours in a table over the real handle, so a handle that is
// gone fails instead of reaching an object the system has given to someone else, and the
// tests can count what is alive.
#include "toolkit/windows/PictureImpl.h"
#include "toolkit/windows/WindowTable.h"
#include "toolkit/win32/WindowCalls.h"

#include "toolkit/windows/native/CaptionCalls.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace tk::windows {
namespace {
// A table entry for one object we handed out. The type is checked at lookup, so a brush's number
// given where a font is wanted counts as not found.
struct Object {
    void* real = nullptr;
    DWORD type = 0;         // OBJ_REGION, OBJ_BITMAP, OBJ_BRUSH, OBJ_FONT
    bool borrowed = false;  // the system's or a window's: never counted, never destroyed
};
// The bitmap and font fields hold our own handles for what is selected at the moment: SelectObject
// returns them as the previous object and DeleteObject consults them. A window of 0 marks a memory
// context.
struct Context {
    void* real = nullptr;
    HWND window = 0;        // a window's context goes back by ReleaseDC
    HBITMAP bitmap = 0;
    HFONT font = 0;
};

std::map<HGDIOBJ, Object> objects;
std::map<HDC, Context> contexts;
// The Picture copy here shares ownership of its Impl, which keeps the address used as key in
// iconOfPicture from being freed and taken by another picture.
std::map<HICON, Picture> icons;
std::map<const Picture::Impl*, HICON> iconOfPicture;
// One counter serves objects, contexts and icons, and it only goes up. A number therefore means
// one thing across all the tables, and a deleted handle is not handed out again for something new.
HANDLE nextHandle = 0x1000;

HGDIOBJ Add(Object o)
{
    const HGDIOBJ h = nextHandle++;
    objects.emplace(h, o);
    return h;
}

// The system's default objects a fresh context holds, known to us by their real handles.
HGDIOBJ Borrowed(void* real, DWORD type)
{
    // Searches by the real handle, so the same system object gets the same number however many
    // contexts hold it.
    if (!real) return 0;
    for (const auto& [h, o] : objects)
        if (o.borrowed && o.real == real) return h;
    return Add(Object{real, type, true});
}

Object* Find(HGDIOBJ h, DWORD type)
{
    auto it = objects.find(h);
    return it == objects.end() || it->second.type != type ? nullptr : &it->second;
}

Context* ContextOf(HDC hdc)
{
    auto it = contexts.find(hdc);
    return it == contexts.end() ? nullptr : &it->second;
}

bool SelectedAnywhere(HGDIOBJ h)
{
    // Only bitmaps and fonts are tracked as selected. Brushes are passed to each drawing call, and
    // the system copies a region when it is selected for clipping.
    return std::any_of(contexts.begin(), contexts.end(),
                       [h](const auto& c) { return c.second.bitmap == h || c.second.font == h; });
}

HDC AddContext(Context c)
{
    // Recording the defaults here lets the first SelectObject on the context return a handle that
    // the caller can later select back.
    c.bitmap = HBITMAP(Borrowed(native::ui::CurrentObject(c.real, OBJ_BITMAP), OBJ_BITMAP));
    c.font = HFONT(Borrowed(native::ui::CurrentObject(c.real, OBJ_FONT), OBJ_FONT));
    const HDC h = nextHandle++;
    contexts.emplace(h, c);
    return h;
}

void* RealOf(HGDIOBJ h, DWORD type)
{
    const Object* o = Find(h, type);
    return o ? o->real : nullptr;
}

void* RealContext(HDC hdc)
{
    const Context* c = ContextOf(hdc);
    return c ? c->real : nullptr;
}
}

void* RealRegion(HRGN region) { return RealOf(region, OBJ_REGION); }
HFONT BorrowedFont(void* real) { return HFONT(Borrowed(real, OBJ_FONT)); }

void* RealIcon(HICON icon, int size)
{
    auto it = icons.find(icon);
    // DrawIconEx passes the larger of its two sides: 16 gets the small icon, 32 the big one. An
    // unknown handle gives null.
    if (it == icons.end()) return nullptr;
    // The large picture where the caption is drawn large (high DPI), so it is not blown up.
    return size > 24 ? it->second.impl()->bigIcon : it->second.impl()->smallIcon;
}

}

using namespace tk::windows;

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    void* real = native::ui::CreateRectRegion(left, top, right, bottom);
    return real ? Add(Object{real, OBJ_REGION}) : 0;
}

BOOL DeleteObject(HGDIOBJ object)
{
    auto it = objects.find(object);
    // Order matters here: an unknown handle fails, a borrowed one reports success and is left
    // alone, and a bitmap or font still held by a context is refused until something else is
    // selected there.
    if (it == objects.end()) return 0;
    if (it->second.borrowed) return 1;
    if (SelectedAnywhere(object)) return 0;   // it would leave the context drawing on nothing
    native::ui::DeleteGdiObject(it->second.real);
    objects.erase(it);
    return 1;
}

DWORD GetObjectType(HGDIOBJ object)
{
    // Contexts and objects draw on the same counter, so a number found among the contexts cannot
    // also be an object.
    if (const Context* c = ContextOf(object)) return c->window ? OBJ_DC : OBJ_MEMDC;
    auto it = objects.find(object);
    return it == objects.end() ? 0 : it->second.type;
}

HDC CreateCompatibleDC(HDC hdc)
{
    // 0 is a valid argument and reaches the system as null, meaning a context compatible with the
    // screen. An unknown handle must fail here, because RealContext would turn it into that same
    // null.
    if (hdc != 0 && !ContextOf(hdc)) return 0;
    void* real = native::ui::CreateMemoryContext(RealContext(hdc));
    return real ? AddContext(Context{real}) : 0;
}

BOOL DeleteDC(HDC hdc)
{
    auto it = contexts.find(hdc);
    // A window's context is refused, as it has to go back through ReleaseDC. Erasing the entry
    // also drops its record of the selected bitmap and font, so those can be deleted afterwards.
    if (it == contexts.end() || it->second.window) return 0;
    native::ui::DeleteMemoryContext(it->second.real);
    contexts.erase(it);
    return 1;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    Context* c = ContextOf(hdc);
    if (!c || width < 0 || height < 0) return 0;
    // A zero side is raised to one pixel, so 0 by 20 makes a 1 by 20 bitmap; negative sides have
    // already failed.
    void* real = native::ui::CreateBitmapFor(c->real, std::max(width, 1), std::max(height, 1));
    return real ? Add(Object{real, OBJ_BITMAP}) : 0;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object)
{
    Context* c = ContextOf(hdc);
    if (!c) return 0;
    // For a region the result is the clip's complexity code or RGN_ERROR, not a previous object,
    // so it must not be selected back.
    if (Find(object, OBJ_REGION)) return HGDIOBJ(SelectClipRgn(hdc, object));
    if (const Object* font = Find(object, OBJ_FONT)) {
        // The real selection comes first; if it fails, our record still names the font that is in
        // the context.
        if (!native::ui::SelectIntoContext(c->real, font->real)) return 0;
        return std::exchange(c->font, object);
    }
    if (const Object* bitmap = Find(object, OBJ_BITMAP)) {
        // Bitmaps can be selected only into memory contexts.
        if (c->window) return 0;
        // Borrowed bitmaps are exempt: fresh memory contexts share the system's default bitmap
        // under one number, so it would look taken and could not be put back.
        const bool elsewhere = !bitmap->borrowed && std::any_of(contexts.begin(), contexts.end(), [&](const auto& other) {
            return other.first != hdc && other.second.bitmap == object;
        });
        if (elsewhere || !native::ui::SelectIntoContext(c->real, bitmap->real)) return 0;   // one context at a time
        return std::exchange(c->bitmap, object);
    }
    return 0;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    const Context* c = ContextOf(hdc);
    if (!c) return 0;
    if (type == OBJ_FONT) return c->font;
    if (type == OBJ_BITMAP) return c->bitmap;
    return 0;
}

int SelectClipRgn(HDC hdc, HRGN region)
{
    void* dc = RealContext(hdc);
    if (!dc) return RGN_ERROR;
    // Region 0 removes the clipping. An unknown region has to end as RGN_ERROR below, since
    // passing on its null would remove the clip as well.
    if (region == 0) return native::ui::SelectClipRegion(dc, nullptr);
    void* real = RealRegion(region);
    return real ? native::ui::SelectClipRegion(dc, real) : RGN_ERROR;
}

int OffsetClipRgn(HDC hdc, int dx, int dy)
{
    void* dc = RealContext(hdc);
    return dc ? native::ui::OffsetClipRegion(dc, dx, dy) : RGN_ERROR;
}

int GetClipRgn(HDC hdc, HRGN region)
{
    void* dc = RealContext(hdc);
    void* real = RealRegion(region);
    // The region must already exist, as the clip is copied into it. An unknown context or region
    // gives -1.
    return dc && real ? native::ui::CopyClipRegion(dc, real) : -1;
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    void* dc = RealContext(hdc);
    return dc ? native::ui::ExcludeClipRectangle(dc, left, top, right, bottom) : RGN_ERROR;
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    // Only the three colour bytes go on: 0x02FF8000 becomes 0x00FF8000.
    void* real = native::ui::CreateBrush(colour & 0x00FFFFFF);
    return real ? Add(Object{real, OBJ_BRUSH}) : 0;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    void* dc = RealContext(hdc);
    void* real = RealOf(brush, OBJ_BRUSH);
    if (!dc || !real || !rect) return 0;
    const int32_t r[4] = {rect->left, rect->top, rect->right, rect->bottom};
    return native::ui::FillRectangle(dc, r, real);
}

BOOL OffsetRect(RECT* rect, int dx, int dy)
{
    if (!rect) return 0;
    int32_t r[4] = {rect->left, rect->top, rect->right, rect->bottom};
    const BOOL ok = native::ui::OffsetRectangle(r, dx, dy);
    *rect = RECT{r[0], r[1], r[2], r[3]};
    return ok;
}

BOOL BitBlt(HDC dest, int x, int y, int cx, int cy, HDC source, int x1, int y1, DWORD rop)
{
    void* to = RealContext(dest);
    void* from = RealContext(source);
    // Plain copying is the only raster operation accepted; any other code fails before anything is
    // drawn.
    if (!to || !from || rop != SRCCOPY) return 0;
    return native::ui::BlockCopy(to, x, y, cx, cy, from, x1, y1, rop);
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flickerFree, UINT flags)
{
    void* dc = RealContext(hdc);
    void* real = RealIcon(icon, std::max(cx, cy));
    if (!dc || !real) return 0;
    // The brush is optional: 0, or a handle that is not a brush, is passed on as null and the icon
    // is still drawn.
    return native::ui::DrawIcon(dc, x, y, real, cx, cy, step, RealOf(flickerFree, OBJ_BRUSH), flags);
}

HFONT CreateFontIndirectA(const LOGFONTA* font)
{
    if (!font) return 0;
    native::ui::FontSpec s;
    s.height = font->lfHeight, s.width = font->lfWidth, s.escapement = font->lfEscapement;
    s.orientation = font->lfOrientation, s.weight = font->lfWeight, s.italic = font->lfItalic;
    s.underline = font->lfUnderline, s.strikeOut = font->lfStrikeOut, s.charSet = font->lfCharSet;
    s.outPrecision = font->lfOutPrecision, s.clipPrecision = font->lfClipPrecision, s.quality = font->lfQuality;
    s.pitchAndFamily = font->lfPitchAndFamily;
    // The name ends at its first zero or after 32 characters, so a field filled to the end without
    // a terminator is not read past.
    s.face.assign(font->lfFaceName, std::find(font->lfFaceName, font->lfFaceName + 32, '\0'));
    void* real = native::ui::CreateFontFrom(s);
    return real ? Add(Object{real, OBJ_FONT}) : 0;
}

int SetBkMode(HDC hdc, int mode)
{
    void* dc = RealContext(hdc);
    return dc ? native::ui::SetBackgroundMode(dc, mode) : 0;
}

COLORREF SetTextColor(HDC hdc, COLORREF colour)
{
    void* dc = RealContext(hdc);
    return dc ? native::ui::SetTextColour(dc, colour & 0x00FFFFFF) : CLR_INVALID;
}

int DrawTextA(HDC hdc, const char* text, int count, RECT* rect, UINT format)
{
    void* dc = RealContext(hdc);
    // Null text is accepted only with a count of 0. The rectangle is copied back after the call
    // because the system may change it, as it does when asked only to measure.
    if (!dc || !rect || (!text && count != 0)) return 0;
    int32_t r[4] = {rect->left, rect->top, rect->right, rect->bottom};
    // Our single-byte text is UTF-8; the system draws it from UTF-16.
    const int height = native::ui::DrawTextUtf8(dc, text, count, r, format);
    *rect = RECT{r[0], r[1], r[2], r[3]};
    return height;
}

HDC GetWindowDC(HWND hWnd)
{
    void* window = RealWindow(hWnd);
    void* real = window ? native::ui::WindowContext(window) : nullptr;
    // Storing the window is what marks this as a window's context: DeleteDC then refuses it and
    // ReleaseDC can match it.
    return real ? AddContext(Context{real, hWnd}) : 0;
}

int ReleaseDC(HWND hWnd, HDC hdc)
{
    auto it = contexts.find(hdc);
    // The test for 0 is needed on its own: a memory context has window 0 and would otherwise match
    // a call with hWnd 0.
    if (it == contexts.end() || it->second.window == 0 || it->second.window != hWnd) return 0;
    native::ui::ReleaseWindowContext(RealWindow(hWnd), it->second.real);
    contexts.erase(it);
    return 1;
}

namespace tk {
int LiveGdiObjects()
{
    // Counts what we made plus every open context. A memory context with one bitmap of ours
    // selected counts as 2; its borrowed defaults and the icon handles are left out.
    const auto made = std::count_if(objects.begin(), objects.end(), [](const auto& o) { return !o.second.borrowed; });
    return int(made + contexts.size());
}

HICON IconHandle(const Picture& picture)
{
    if (picture.IsNull() || !picture.impl()->smallIcon) return 0;
    // Keyed by the shared Impl, so copies of one picture get the same handle. Entries stay for the
    // rest of the run.
    auto it = iconOfPicture.find(picture.impl());
    if (it != iconOfPicture.end()) return it->second;
    const HICON h = nextHandle++;
    icons.emplace(h, picture);
    iconOfPicture.emplace(picture.impl(), h);
    return h;
}
}
