#pragma once
// Controls for tests and benchmarks, built into them alone (library zoldan_toolkit_testing):
// the game never includes this header, and no header outside toolkit/ does.
#include "toolkit/Picture.h"
#include "toolkit/win32/SystemMetrics.h"
#include "toolkit/win32/WindowCalls.h"

#include <cstdint>

namespace tk {

// Other system metrics and colours; windows use them at their next paint.
void SetSystemMetric(int index, int value);
void SetSysColor(int index, COLORREF colour);
void ResetSystemMetricsAndColours();

// What SPI_GETNONCLIENTMETRICS reports (other fonts, or a caption height of 0).
NONCLIENTMETRICSA NonClientMetrics();
void SetNonClientMetrics(const NONCLIENTMETRICSA& metrics);
void ResetNonClientMetrics();

// The colour of one pixel of a picture, 0x00BBGGRR, to compare drawings with.
uint32_t PixelOf(const Picture& picture, int x, int y);

}
