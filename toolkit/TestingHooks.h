#pragma once
// The points inside the toolkit that the testing library (toolkit/Testing.h) steers; nothing
// else touches them. Code both backends share defines the first three; each backend the rest.
#include "toolkit/win32/SystemMetrics.h"
#include "toolkit/win32/WindowCalls.h"

#include <functional>
#include <string>
#include <vector>

namespace tk {
class DialogForm;
}

namespace tk::hooks {
extern std::vector<std::string>* SoundRequests;   // Sound.cpp: recorded, not played
void ResetSettingsCache();                        // SettingsStore.cpp
std::function<void(DialogForm&)>& DialogShown();  // Dialog.cpp

void SetSystemMetric(int index, int value);                      // the backend's system metrics
void SetSysColor(int index, COLORREF colour);
void ResetSystemMetricsAndColours();
NONCLIENTMETRICSA NonClientMetrics();                            // the backend's WindowCalls.cpp
void SetNonClientMetrics(const NONCLIENTMETRICSA& metrics);
void ResetNonClientMetrics();
}
