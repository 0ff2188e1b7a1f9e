#pragma once
// The caption bar of the main window, painted by us over the toolkit's own: a ramp of bands from
// black to the caption colour, the window icon and the caption text in white. The window is
// hooked once; the hook stays for the rest of the run.
#include "toolkit/MainForm.h"
#include "toolkit/win32/Gdi.h"

#include <vector>

namespace modGradient {

// Hooks the window once; later calls, for any window, change nothing.
void InstallCaptionHook(tk::MainForm& form);
void InstallCaptionHook(HWND window, const tk::Picture& icon);
// Reads the system caption font into CaptionFont.
void LoadCaptionFont();
// The hooked window's procedure: repaints the caption on size, non-client paint and activation.
LRESULT CaptionWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// Paints the caption onto WindowDC through the surface in MemoryDC, and takes the painted
// rectangle out of WindowDC's clip region.
void PaintCaption(COLORREF startColour, COLORREF endColour);
// Fills every entry with the start colour advanced by one more step towards the end colour;
// false when it had to give up part-way (a table of one entry, or too long for its index).
bool FillGradient(std::vector<COLORREF>& RampColours, COLORREF startColour, COLORREF endColour);

// Kept for the whole run once the hook is installed.
inline HWND HookedWindow = 0;
inline HICON WindowIcon = 0;   // borrowed from the window, never destroyed here
inline WNDPROC PreviousWndProc = nullptr;
inline LOGFONTA CaptionFont{};   // lfHeight 0: no caption font known
// Held only while one message is being painted; 0 otherwise.
inline HDC WindowDC = 0;
inline HDC MemoryDC = 0;
inline HRGN ClipRegion = 0;
inline HFONT CaptionFontHandle = 0;

}
