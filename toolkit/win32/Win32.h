#pragma once
// Our stand-in for the few window-procedure calls and types the caption code uses, written from
// what that code relies on. Handles are small numbers into the toolkit's own tables. Window
// procedure addresses and message parameters are pointer-sized, so they fit on 64-bit systems.
#include <cstdint>

using BOOL = int32_t;
using UINT = uint32_t;
using LONG = int32_t;
using DWORD = uint32_t;
using LONG_PTR = intptr_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using HWND = uint32_t;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

constexpr int GWL_WNDPROC = -4;

constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_MDIACTIVATE = 0x0222;
constexpr UINT WM_MDIGETACTIVE = 0x0229;

// Replaces the window procedure (index GWL_WNDPROC) and returns the one it replaced.
LONG_PTR SetWindowLongA(HWND hWnd, int index, LONG_PTR newValue);
LRESULT CallWindowProcA(WNDPROC proc, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Delivers at once through the window's current procedure; 0 for an unknown window.
LRESULT SendMessageA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
HWND GetParent(HWND hWnd);
HWND GetActiveWindow();
