/*
 * Passes plain C++ values on to the window and GDI calls, with handles cast from opaque pointers
 * and rectangles carried as four ints. The state kept here is a table from each subclassed window
 * to the procedure it had before. A message for such a window arrives in SubclassProc, goes to the
 * registered handler, and reaches the old procedure when the handler calls CallOriginal. An entry
 * is made before the procedure is swapped and goes with the window's last message. Text is UTF-8
 * on the caller's side and UTF-16 on the system's.
 */
#include "toolkit/windows/native/CaptionCalls.h"

#include "toolkit/windows/native/WideText.h"

#include <windows.h>

#include <cstring>
#include <map>

namespace native::ui {

namespace {
struct Subclassed {
    WNDPROC original = nullptr;
    MessageHandler handler = nullptr;
    void* context = nullptr;
};
std::map<HWND, Subclassed>& Subclasses()
{
    static std::map<HWND, Subclassed> all;
    return all;
}

LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto it = Subclasses().find(hwnd);
    // Without an entry the old procedure is not known, so the default one answers.
    if (it == Subclasses().end()) return DefWindowProcW(hwnd, msg, wParam, lParam);
    // A copy, because the handler may destroy the window or subclass another while it runs;
    // erasing the entry would leave a reference into the map dangling.
    const Subclassed s = it->second;
    if (msg == WM_NCDESTROY) {
        // This is the window's last message. The entry goes now, so a later window that gets the
        // same handle value can be subclassed afresh. The handler does not see this message; the
        // old procedure does.
        Subclasses().erase(it);
        return CallWindowProcW(s.original, hwnd, msg, wParam, lParam);
    }
    return s.handler(s.context, hwnd, msg, wParam, lParam);
}

FontSpec SpecOf(const LOGFONTW& f)
{
    FontSpec s;
    s.height = f.lfHeight, s.width = f.lfWidth, s.escapement = f.lfEscapement, s.orientation = f.lfOrientation;
    s.weight = f.lfWeight, s.italic = f.lfItalic, s.underline = f.lfUnderline, s.strikeOut = f.lfStrikeOut;
    s.charSet = f.lfCharSet, s.outPrecision = f.lfOutPrecision, s.clipPrecision = f.lfClipPrecision;
    s.quality = f.lfQuality, s.pitchAndFamily = f.lfPitchAndFamily;
    // The length is bounded by the array, so a name that fills it without a terminator is not read
    // past its end.
    s.face = Narrow(f.lfFaceName, int(wcsnlen(f.lfFaceName, LF_FACESIZE)));
    return s;
}

RECT ToRect(const int32_t r[4]) { return RECT{r[0], r[1], r[2], r[3]}; }
void FromRect(const RECT& r, int32_t out[4]) { out[0] = r.left, out[1] = r.top, out[2] = r.right, out[3] = r.bottom; }
}

bool Subclass(Handle hwnd, MessageHandler handler, void* context)
{
    HWND h = static_cast<HWND>(hwnd);
    // A second subclass is refused: it would save SubclassProc itself as the original, and
    // CallOriginal would then come back to the handler without end.
    if (!IsWindow(h) || Subclasses().count(h)) return false;
    // The W version, so the window stays a Unicode one.
    const auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(h, GWLP_WNDPROC));
    // The entry comes before the swap, since SubclassProc looks it up from the first message on.
    Subclasses()[h] = Subclassed{original, handler, context};
    SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc));
    return true;
}

intptr_t CallOriginal(Handle hwnd, unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    HWND h = static_cast<HWND>(hwnd);
    auto it = Subclasses().find(h);
    // The saved procedure has to be used here: asking the window would give SubclassProc, and the
    // message would go round in a circle.
    if (it != Subclasses().end()) return CallWindowProcW(it->second.original, h, msg, wParam, lParam);
    const auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(h, GWLP_WNDPROC));
    return proc ? CallWindowProcW(proc, h, msg, wParam, lParam) : 0;
}

bool IsTextMessage(unsigned msg) { return msg == WM_GETTEXT || msg == WM_GETTEXTLENGTH || msg == WM_SETTEXT; }

std::string WindowText(Handle hwnd) { return WindowTextOf(hwnd); }

bool WindowRect(Handle hwnd, int32_t rect[4])
{
    RECT r{};
    if (!GetWindowRect(static_cast<HWND>(hwnd), &r)) return false;
    // The caller's array is written only after the system call has succeeded.
    FromRect(r, rect);
    return true;
}

Handle ActiveWindow() { return GetActiveWindow(); }
Handle ParentWindow(Handle hwnd) { return GetParent(static_cast<HWND>(hwnd)); }
int SystemMetric(int index) { return GetSystemMetrics(index); }
uint32_t SystemColour(int index) { return GetSysColor(index); }

bool NonClientMetrics(CaptionMetrics& out)
{
    NONCLIENTMETRICSW m{};
    m.cbSize = sizeof m;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0)) {
        // The padded border is the last member, so its offset is the size of the older record.
        m.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);   // systems before the padded border
        if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, m.cbSize, &m, 0)) return false;
    }
    out.border = m.iBorderWidth, out.scrollWidth = m.iScrollWidth, out.scrollHeight = m.iScrollHeight;
    out.captionWidth = m.iCaptionWidth, out.captionHeight = m.iCaptionHeight;
    out.captionFont = SpecOf(m.lfCaptionFont);
    out.smallCaptionWidth = m.iSmCaptionWidth, out.smallCaptionHeight = m.iSmCaptionHeight;
    out.smallCaptionFont = SpecOf(m.lfSmCaptionFont);
    out.menuWidth = m.iMenuWidth, out.menuHeight = m.iMenuHeight;
    out.menuFont = SpecOf(m.lfMenuFont), out.statusFont = SpecOf(m.lfStatusFont), out.messageFont = SpecOf(m.lfMessageFont);
    return true;
}

// The caller owns the region and frees it with DeleteGdiObject; the same holds for the bitmaps,
// brushes and fonts made below.
Handle CreateRectRegion(int left, int top, int right, int bottom) { return CreateRectRgn(left, top, right, bottom); }
bool DeleteGdiObject(Handle object) { return DeleteObject(static_cast<HGDIOBJ>(object)); }
Handle CreateMemoryContext(Handle compatibleWith) { return CreateCompatibleDC(static_cast<HDC>(compatibleWith)); }
bool DeleteMemoryContext(Handle dc) { return DeleteDC(static_cast<HDC>(dc)); }
// The bitmap takes its colour format from dc. A fresh memory context holds a monochrome bitmap, so
// passing one here gives a monochrome bitmap too; pass the window's or screen's context for
// colour.
Handle CreateBitmapFor(Handle dc, int width, int height) { return CreateCompatibleBitmap(static_cast<HDC>(dc), width, height); }
// Returns the object that was selected before, which the caller needs to put the context back as
// it was before deleting its own.
Handle SelectIntoContext(Handle dc, Handle object) { return SelectObject(static_cast<HDC>(dc), static_cast<HGDIOBJ>(object)); }
Handle CurrentObject(Handle dc, unsigned type) { return GetCurrentObject(static_cast<HDC>(dc), type); }
// The context takes a copy, so the region stays the caller's. A null region removes the clipping.
int SelectClipRegion(Handle dc, Handle region) { return SelectClipRgn(static_cast<HDC>(dc), static_cast<HRGN>(region)); }
int OffsetClipRegion(Handle dc, int dx, int dy) { return OffsetClipRgn(static_cast<HDC>(dc), dx, dy); }
// The region must already exist, as it is overwritten. The result is 1 when a clip region was
// copied, 0 when the context has none and -1 on an error, so 0 is not a failure.
int CopyClipRegion(Handle dc, Handle region) { return GetClipRgn(static_cast<HDC>(dc), static_cast<HRGN>(region)); }

int ExcludeClipRectangle(Handle dc, int left, int top, int right, int bottom)
{
    return ExcludeClipRect(static_cast<HDC>(dc), left, top, right, bottom);
}

Handle CreateBrush(uint32_t colour) { return CreateSolidBrush(colour); }

int FillRectangle(Handle dc, const int32_t rect[4], Handle brush)
{
    const RECT r = ToRect(rect);
    // The right and bottom edges are left out: {0, 0, 10, 5} fills 10 by 5 pixels.
    return FillRect(static_cast<HDC>(dc), &r, static_cast<HBRUSH>(brush));
}

bool OffsetRectangle(int32_t rect[4], int dx, int dy)
{
    // Moves both corners and keeps the size: {1, 2, 11, 12} by 3 and -2 becomes {4, 0, 14, 10}.
    RECT r = ToRect(rect);
    const BOOL ok = OffsetRect(&r, dx, dy);
    FromRect(r, rect);
    return ok;
}

bool BlockCopy(Handle dest, int x, int y, int cx, int cy, Handle source, int x1, int y1, uint32_t rop)
{
    return BitBlt(static_cast<HDC>(dest), x, y, cx, cy, static_cast<HDC>(source), x1, y1, rop);
}

bool DrawIcon(Handle dc, int x, int y, Handle icon, int cx, int cy, unsigned step, Handle brush, unsigned flags)
{
    return DrawIconEx(static_cast<HDC>(dc), x, y, static_cast<HICON>(icon), cx, cy, step, static_cast<HBRUSH>(brush), flags);
}

Handle CreateFontFrom(const FontSpec& s)
{
    LOGFONTW f{};
    f.lfHeight = s.height, f.lfWidth = s.width, f.lfEscapement = s.escapement, f.lfOrientation = s.orientation;
    f.lfWeight = s.weight, f.lfItalic = s.italic, f.lfUnderline = s.underline, f.lfStrikeOut = s.strikeOut;
    f.lfCharSet = s.charSet, f.lfOutPrecision = s.outPrecision, f.lfClipPrecision = s.clipPrecision;
    f.lfQuality = s.quality, f.lfPitchAndFamily = s.pitchAndFamily;
    const std::wstring face = Widen(s.face);
    // At most LF_FACESIZE - 1 characters are copied into a zeroed record, so a long name is cut
    // and still terminated.
    wcsncpy(f.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectW(&f);
}

int SetBackgroundMode(Handle dc, int mode) { return SetBkMode(static_cast<HDC>(dc), mode); }
uint32_t SetTextColour(Handle dc, uint32_t colour) { return SetTextColor(static_cast<HDC>(dc), colour); }

int DrawTextUtf8(Handle dc, const char* text, int bytes, int32_t rect[4], unsigned format)
{
    // A negative count means up to the terminator, and null text then counts as empty.
    if (bytes < 0) bytes = text ? int(std::strlen(text)) : 0;
    std::wstring wide = Widen(text, bytes);
    RECT r = ToRect(rect);
    // Room for the ellipsis DT_MODIFYSTRING might write; we never ask for it, but the buffer is ours.
    const int height = DrawTextW(static_cast<HDC>(dc), wide.c_str(), int(wide.size()), &r, format & ~UINT(DT_MODIFYSTRING));
    // With DT_CALCRECT in the format the system writes the measured size into r, so the rectangle
    // goes back to the caller.
    FromRect(r, rect);
    return height;
}

// The context covers the whole window, frame and caption included. Each one has to be given back
// through ReleaseWindowContext with the same window.
Handle WindowContext(Handle hwnd) { return GetWindowDC(static_cast<HWND>(hwnd)); }
int ReleaseWindowContext(Handle hwnd, Handle dc) { return ReleaseDC(static_cast<HWND>(hwnd), static_cast<HDC>(dc)); }

}
