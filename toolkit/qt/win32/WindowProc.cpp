// The window-procedure chain: every message starts at the window's current procedure; the
// first procedure of every window is the toolkit's default one.
#include "toolkit/qt/win32/WindowHost.h"

#include <map>

namespace tk::win32 {
namespace {
// The host is not owned: unregistering only drops the entry, so a host has to be unregistered
// before it is destroyed.
struct Entry {
    WindowHost* host = nullptr;
    WNDPROC proc = nullptr;
};
std::map<HWND, Entry>& Windows()
{
    static std::map<HWND, Entry> windows;
    return windows;
}
HWND nextHandle = 0x100;

LRESULT DefaultWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowHost* host = FindWindow(hWnd);
    return host ? host->DefaultProc(msg, wParam, lParam) : 0;
}
}

HWND RegisterWindow(WindowHost* host)
{
    // Handles run 0x100, 0x104 and so on and are not reused, so a stale one finds no window.
    HWND h = nextHandle;
    nextHandle += 4;
    Windows()[h] = Entry{host, &DefaultWindowProc};
    return h;
}

void UnregisterWindow(HWND hWnd)
{
    Windows().erase(hWnd);
}

WindowHost* FindWindow(HWND hWnd)
{
    auto it = Windows().find(hWnd);
    return it == Windows().end() ? nullptr : it->second.host;
}

}

using namespace tk::win32;

LONG_PTR SetWindowLongA(HWND hWnd, int index, LONG_PTR newValue)
{
    auto it = Windows().find(hWnd);
    if (it == Windows().end() || index != GWL_WNDPROC || newValue == 0) return 0;
    // The caller needs the old procedure to pass messages on through CallWindowProcA. The host
    // stays the same, so the chain can still end in its DefaultProc.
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
    // The entry is not touched after this call, so the procedure may replace itself or unregister
    // the window meanwhile.
    return it->second.proc(hWnd, msg, wParam, lParam);
}

HWND GetParent(HWND hWnd)
{
    WindowHost* host = FindWindow(hWnd);
    return host ? host->Parent() : 0;
}

HWND GetActiveWindow()
{
    // The map is ordered by handle, so of several active hosts the one registered first wins.
    for (const auto& [h, e] : Windows())
        if (e.host->IsActive()) return h;
    return 0;
}
