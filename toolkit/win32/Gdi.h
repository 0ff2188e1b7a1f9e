#pragma once
// Our stand-in for the drawing calls the caption code makes: device contexts over images,
// regions, brushes, fonts and icons, each a handle into the toolkit's table.
#include "toolkit/win32/SystemMetrics.h"

using HANDLE = uint32_t;
using HGDIOBJ = uint32_t;
using HRGN = uint32_t;

HRGN CreateRectRgn(int left, int top, int right, int bottom);
BOOL DeleteObject(HGDIOBJ object);

namespace tk {
// Live drawing objects and device contexts made through these calls (tests look for leaks).
int LiveGdiObjects();
}
