#pragma once
// Inside the toolkit: the table behind the drawing handles.
#include "toolkit/qt/Colours.h"
#include "toolkit/win32/Gdi.h"

#include <QFont>
#include <QImage>
#include <QRegion>
#include <optional>

namespace tk::win32 {

struct DeviceContext {
    HWND window = 0;      // a window's context draws on its non-client image
    HBITMAP bitmap = 0;   // a memory context draws on its selected bitmap
    HFONT font = 0;
    std::optional<QRegion> clip;   // none: the whole surface
    int bkMode = OPAQUE;
    COLORREF textColour = 0x00000000;
    COLORREF bkColour = 0x00FFFFFF;
};

// The region behind a handle, or null for a handle that is not a live region.
const QRegion* RegionOf(HRGN region);
DeviceContext* ContextOf(HDC hdc);
// The pixels a context draws on, or null when its window or bitmap is gone.
QImage* SurfaceOf(const DeviceContext& dc);
// Where a context may draw: its clip region within its surface.
QRegion DrawableArea(const DeviceContext& dc, const QImage& surface);
const QFont* FontOf(HFONT font);
std::optional<COLORREF> BrushColourOf(HBRUSH brush);
const Picture* IconOf(HICON icon);
// The font our windows draw their own text in; a default object, never destroyed.
HFONT WindowFont();

using tk::ToQColor;

// A rectangle given by its edges as a QRect, empty when inverted; far-out edges are pulled in
// so that no width overflows.
QRect ToQRect(int64_t left, int64_t top, int64_t right, int64_t bottom);

}
