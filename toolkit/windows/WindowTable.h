#pragma once
// Inside the Win32 backend: our windows as the caption code's calls know them, small numbers
// for the real windows, each with the procedure chain the code can extend.
#include "toolkit/win32/Gdi.h"

namespace tk::windows {

HWND RegisterWindow(void* real);
void UnregisterWindow(HWND hWnd);
void* RealWindow(HWND hWnd);     // null for a window that is not ours
HWND WindowOf(void* real);       // 0 for a real window that is not ours

// The drawing objects behind handles, for the window messages that carry them.
void* RealRegion(HRGN region);
HFONT BorrowedFont(void* real);   // the real font as a handle of ours that nobody deletes
void* RealIcon(HICON icon, int size);   // the picture nearest the size drawn
}
