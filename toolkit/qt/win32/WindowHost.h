#pragma once
// Inside the toolkit: what a window of ours offers to the window-procedure chain and to the
// drawing calls that work on its non-client image.
#include "toolkit/win32/Win32.h"

class QImage;
class QRegion;
class QRect;

namespace tk::win32 {

class WindowHost {
public:
    virtual ~WindowHost() = default;
    // The toolkit's own handling of a message, at the end of every chain.
    virtual LRESULT DefaultProc(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    // The retained image of the whole window, frame included, in window coordinates.
    virtual QImage& NonClientImage() = 0;
    // Shows what was drawn into the non-client image.
    virtual void NonClientChanged() = 0;
    // An opaque drawing call has covered this area of the non-client image.
    virtual void Overpainted(const QRegion&) {}
    virtual QRect WindowRect() const = 0;   // outer rectangle, screen coordinates
    virtual bool IsActive() const = 0;
    virtual HWND Parent() const { return 0; }
};

HWND RegisterWindow(WindowHost* host);
void UnregisterWindow(HWND hWnd);
WindowHost* FindWindow(HWND hWnd);

}
