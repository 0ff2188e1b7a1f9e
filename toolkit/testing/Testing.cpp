// The testing library's controls that are the same on every backend: forwarders to the hooks.
#include "toolkit/Testing.h"

#include "toolkit/TestingHooks.h"

namespace tk {

void SetSystemMetric(int index, int value) { hooks::SetSystemMetric(index, value); }
void SetSysColor(int index, COLORREF colour) { hooks::SetSysColor(index, colour); }
void ResetSystemMetricsAndColours() { hooks::ResetSystemMetricsAndColours(); }

NONCLIENTMETRICSA NonClientMetrics() { return hooks::NonClientMetrics(); }
void SetNonClientMetrics(const NONCLIENTMETRICSA& metrics) { hooks::SetNonClientMetrics(metrics); }
void ResetNonClientMetrics() { hooks::ResetNonClientMetrics(); }

}
