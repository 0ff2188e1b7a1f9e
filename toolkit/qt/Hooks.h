#pragma once
// The points inside the backend that the testing library (Testing.cpp) steers; nothing else
// touches them.
#include "toolkit/Registry.h"
#include "toolkit/TestingHooks.h"
#include "toolkit/win32/SystemMetrics.h"
#include "toolkit/win32/WindowCalls.h"

#include <functional>
#include <string>
#include <vector>

namespace tk {
class DialogForm;
}

namespace tk::hooks {
std::function<void(DialogForm&)>& DialogShown();                 // Dialog.cpp
void RegistrySetValue(HKEY root, const std::string& subKey, const std::string& name, uint32_t type,
                      const std::vector<uint8_t>& data);         // Registry.cpp
void RegistryClear();
void SetSystemMetric(int index, int value);                      // win32/SystemMetrics.cpp
void SetSysColor(int index, COLORREF colour);
void ResetSystemMetricsAndColours();
NONCLIENTMETRICSA NonClientMetrics();                            // win32/WindowCalls.cpp
void SetNonClientMetrics(const NONCLIENTMETRICSA& metrics);
void ResetNonClientMetrics();
}
