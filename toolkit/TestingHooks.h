#pragma once
// The points inside the toolkit that the testing library (toolkit/Testing.h) steers; nothing
// else touches them. Each backend defines them.
#include "toolkit/win32/SystemMetrics.h"
#include "toolkit/win32/WindowCalls.h"

namespace tk::hooks {
void SetSystemMetric(int index, int value);                      // the backend's system metrics
void SetSysColor(int index, COLORREF colour);
void ResetSystemMetricsAndColours();
NONCLIENTMETRICSA NonClientMetrics();                            // the backend's WindowCalls.cpp
void SetNonClientMetrics(const NONCLIENTMETRICSA& metrics);
void ResetNonClientMetrics();
}
