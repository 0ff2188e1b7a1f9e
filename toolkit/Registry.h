#pragma once
// A read-only stand-in for the system registry. Off Windows it knows one value:
// HKEY_CURRENT_USER\Control Panel\Desktop\WindowMetrics, "MenuHeight" (REG_SZ), the toolkit's own
// menu bar height in negative twips. Tests may lay out other keys and values (toolkit/Testing.h).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using HKEY = uint32_t;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
constexpr uint32_t REG_NONE = 0, REG_SZ = 1, REG_EXPAND_SZ = 2, REG_BINARY = 3, REG_DWORD = 4;
constexpr int32_t ERROR_SUCCESS = 0, ERROR_FILE_NOT_FOUND = 2, ERROR_INVALID_HANDLE = 6, ERROR_MORE_DATA = 234;

int32_t RegOpenKeyA(HKEY root, const char* subKey, HKEY* result);
int32_t RegQueryValueExA(HKEY key, const char* valueName, uint32_t* reserved, uint32_t* type, uint8_t* data,
                         uint32_t* dataSize);
int32_t RegCloseKey(HKEY key);

namespace tk {
// Gives the current menu bar height in pixels; the main window installs it.
void SetMenuHeightProvider(std::function<int32_t()> pixels);
}
