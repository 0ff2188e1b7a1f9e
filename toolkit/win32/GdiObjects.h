#pragma once
// Inside the toolkit: the table behind the drawing handles.
#include "toolkit/win32/Gdi.h"

#include <QRegion>

namespace tk::win32 {
// The region behind a handle, or null for a handle that is not a live region.
const QRegion* RegionOf(HRGN region);
}
