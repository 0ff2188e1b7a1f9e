// The window-procedure chain over the real window: the first SetWindowLongA subclasses the
// real window, so every real message reaches the chain; its end goes on with the real
// procedure, with the messages that carry text or handles translated on the way.
#include "toolkit/windows/WindowTable.h"

#include "toolkit/windows/native/CaptionCalls.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace tk::windows {
namespace {
struct Entry {
    void* real = nullptr;
    WNDPROC proc = nullptr;
    bool subclassed = false;
};
std::map<HWND, Entry>& Windows()
{
    static std::map<HWND, Entry> windows;
    return windows;
}
HWND nextHandle = 0x100;

// The end of every chain: the real window's own procedure.
LRESULT RealWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    void* real = RealWindow(hWnd);
    if (!real) return 0;
    switch (msg) {
    case WM_GETTEXT: {
        if (wParam == 0 || lParam == 0) return 0;
        const std::string text = native::ui::WindowText(real);
        const size_t n = std::min(size_t(wParam) - 1, text.size());
        char* out = reinterpret_cast<char*>(lParam);
        std::memcpy(out, text.data(), n);
        out[n] = '\0';
        return LRESULT(n);
    }
    case WM_GETTEXTLENGTH: return LRESULT(native::ui::WindowText(real).size());
    case WM_NCPAINT: {
        // 1 is the whole window; anything else a region of ours.
        void* region = wParam == 1 ? nullptr : RealRegion(HRGN(wParam));
        return native::ui::CallOriginal(real, msg, region ? reinterpret_cast<uintptr_t>(region) : 1, lParam);
    }
    case WM_GETFONT: {
        const auto font = native::ui::CallOriginal(real, msg, wParam, lParam);
        return font ? LRESULT(BorrowedFont(reinterpret_cast<void*>(font))) : 0;
    }
    default: return native::ui::CallOriginal(real, msg, wParam, lParam);
    }
}

// Real messages enter the chain here; text in UTF-16 is the real procedure's alone.
// A window of ours that is gone (being destroyed) leaves its messages to the real procedure.
intptr_t FromRealWindow(void* context, void* real, unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    const HWND hWnd = HWND(reinterpret_cast<uintptr_t>(context));
    auto it = Windows().find(hWnd);
    if (it == Windows().end() || native::ui::IsTextMessage(msg)) return native::ui::CallOriginal(real, msg, wParam, lParam);
    return it->second.proc(hWnd, msg, wParam, lParam);
}
}

HWND RegisterWindow(void* real)
{
    const HWND h = nextHandle;
    nextHandle += 4;
    Windows()[h] = Entry{real, &RealWindowProc, false};
    return h;
}

void UnregisterWindow(HWND hWnd) { Windows().erase(hWnd); }

void* RealWindow(HWND hWnd)
{
    auto it = Windows().find(hWnd);
    return it == Windows().end() ? nullptr : it->second.real;
}

HWND WindowOf(void* real)
{
    if (!real) return 0;
    for (const auto& [h, e] : Windows())
        if (e.real == real) return h;
    return 0;
}

}

using namespace tk::windows;

LONG_PTR SetWindowLongA(HWND hWnd, int index, LONG_PTR newValue)
{
    auto it = Windows().find(hWnd);
    if (it == Windows().end() || index != GWL_WNDPROC || newValue == 0) return 0;
    if (!it->second.subclassed) {
        // A real subclass of the real window, so the system's messages reach the new procedure.
        it->second.subclassed =
            native::ui::Subclass(it->second.real, &FromRealWindow, reinterpret_cast<void*>(uintptr_t(hWnd)));
        if (!it->second.subclassed) return 0;
    }
    WNDPROC previous = it->second.proc;
    it->second.proc = reinterpret_cast<WNDPROC>(newValue);
    return reinterpret_cast<LONG_PTR>(previous);
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hWnd, msg, wParam, lParam) : 0;
}

LRESULT SendMessageA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto it = Windows().find(hWnd);
    if (it == Windows().end()) return 0;
    return it->second.proc(hWnd, msg, wParam, lParam);
}

HWND GetParent(HWND hWnd)
{
    void* real = RealWindow(hWnd);
    return real ? WindowOf(native::ui::ParentWindow(real)) : 0;
}

HWND GetActiveWindow()
{
    return WindowOf(native::ui::ActiveWindow());
}
