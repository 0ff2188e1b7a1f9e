// Hooking the main window and the window procedure that repaints its caption.
#include "caption/modGradient.h"

#include "toolkit/win32/WindowCalls.h"

namespace modGradient {
namespace {
// The caption surface is this high whatever the caption's height.
constexpr int kSurfaceHeight = 50;

// What one paint holds. The module state mirrors it while the paint is in progress; the paint
// keeps its own copy, and puts back what the module state held before it, so that a paint nested
// in the window's own painting neither loses the outer paint's handles nor clears them.
struct PaintState {
    RECT rc{};
    HDC windowDC = 0;
    HDC memoryDC = 0;
    HBITMAP surface = 0;
    HGDIOBJ previousBitmap = 0;
    HRGN clip = 0;
    HDC outerWindowDC = WindowDC;
    HDC outerMemoryDC = MemoryDC;
    HRGN outerClipRegion = ClipRegion;
};

PaintState BeginPaint(const RECT& rc)
{
    PaintState p;
    p.rc = rc;
    p.windowDC = GetWindowDC(HookedWindow);
    p.memoryDC = CreateCompatibleDC(p.windowDC);
    p.surface = CreateCompatibleBitmap(p.windowDC, int(int64_t(rc.right) - rc.left), kSurfaceHeight);
    p.previousBitmap = SelectObject(p.memoryDC, p.surface);
    p.clip = CreateRectRgn(rc.left, rc.top, rc.right, rc.bottom);
    SelectClipRgn(p.windowDC, p.clip);
    // The clip region now covers the whole window in window coordinates.
    OffsetClipRgn(p.windowDC, -rc.left, -rc.top);
    WindowDC = p.windowDC;
    MemoryDC = p.memoryDC;
    ClipRegion = p.clip;
    return p;
}

// Drops the surface and leaves ClipRegion holding the window less the painted caption, in
// screen coordinates.
void EndSurface(const PaintState& p)
{
    SelectObject(p.memoryDC, p.previousBitmap);
    DeleteObject(p.surface);
    DeleteDC(p.memoryDC);
    MemoryDC = p.outerMemoryDC;
    OffsetClipRgn(p.windowDC, p.rc.left, p.rc.top);
    GetClipRgn(p.windowDC, p.clip);
}

void EndPaint(const PaintState& p)
{
    ReleaseDC(HookedWindow, p.windowDC);
    DeleteObject(p.clip);
    WindowDC = p.outerWindowDC;
    ClipRegion = p.outerClipRegion;
}

// The window a multiple-document parent reports as its active child; 0 without a parent.
HWND ActiveChildOfParent()
{
    const HWND parent = GetParent(HookedWindow);
    if (!parent) return 0;
    BOOL maximised = 0;
    return HWND(SendMessageA(parent, WM_MDIGETACTIVE, 0, LPARAM(&maximised)));
}

int CaptionColourWhilePainting()
{
    if (GetActiveWindow() == HookedWindow) return COLOR_ACTIVECAPTION;
    if (ActiveChildOfParent() == HookedWindow) return COLOR_ACTIVECAPTION;
    return COLOR_INACTIVECAPTION;
}

// A child window learns in wParam which child is losing activation, a top-level one whether
// it is gaining it.
int CaptionColourOnActivation(WPARAM wParam)
{
    if (GetParent(HookedWindow) == 0 && wParam != 0) return COLOR_ACTIVECAPTION;
    if (GetParent(HookedWindow) != 0 && wParam == WPARAM(HookedWindow)) return COLOR_INACTIVECAPTION;
    if (ActiveChildOfParent() == HookedWindow) return COLOR_ACTIVECAPTION;
    return COLOR_INACTIVECAPTION;
}

LRESULT OnNcPaint(HWND hWnd, LPARAM lParam)
{
    RECT rc{};
    GetWindowRect(HookedWindow, &rc);
    const PaintState p = BeginPaint(rc);
    PaintCaption(0, GetSysColor(CaptionColourWhilePainting()));
    EndSurface(p);
    // The incoming update region is ignored: the window's own painting gets everything but the
    // caption we just drew.
    const LRESULT result = CallWindowProcA(PreviousWndProc, hWnd, WM_NCPAINT, WPARAM(p.clip), lParam);
    EndPaint(p);
    return result;
}

LRESULT OnActivation(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    RECT rc{};
    GetWindowRect(HookedWindow, &rc);
    // The window draws its own caption in the new state first; ours goes on top.
    const LRESULT result = CallWindowProcA(PreviousWndProc, hWnd, uMsg, wParam, lParam);
    const PaintState p = BeginPaint(rc);
    PaintCaption(0, GetSysColor(CaptionColourOnActivation(wParam)));
    EndSurface(p);
    EndPaint(p);
    return result;
}
}

void InstallCaptionHook(tk::MainForm& form)
{
    if (PreviousWndProc) return;
    InstallCaptionHook(form.hWnd(), form.Icon());
}

void InstallCaptionHook(HWND window, const tk::Picture& icon)
{
    if (PreviousWndProc) return;
    HookedWindow = window;
    WindowIcon = tk::IconHandle(icon);
    PreviousWndProc =
        reinterpret_cast<WNDPROC>(SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&CaptionWndProc)));
    LoadCaptionFont();
}

void LoadCaptionFont()
{
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = 340;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, 0, &metrics, 0);
    if (metrics.iCaptionHeight != 0) CaptionFont = metrics.lfCaptionFont;
    else CaptionFont.lfHeight = 0;
}

LRESULT CaptionWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_SIZE:
        // Repaint at the new size before the window itself hears of it.
        if (hWnd == HookedWindow) SendMessageA(HookedWindow, WM_NCPAINT, 0, 0);
        return CallWindowProcA(PreviousWndProc, hWnd, uMsg, wParam, lParam);
    case WM_NCPAINT: return OnNcPaint(hWnd, lParam);
    case WM_NCACTIVATE:
    case WM_MDIACTIVATE: return OnActivation(hWnd, uMsg, wParam, lParam);
    default: return CallWindowProcA(PreviousWndProc, hWnd, uMsg, wParam, lParam);
    }
}

}
