#pragma once
// Text crosses into the system as UTF-16 and comes back as UTF-8.
#include <string>

namespace native::ui {
std::wstring Widen(const std::string& utf8);
std::wstring Widen(const char* utf8, int bytes);
std::string Narrow(const std::wstring& utf16);
std::string Narrow(const wchar_t* utf16, int units);
// A window's or control's text (the system's handle, opaque here).
std::string WindowTextOf(void* hwnd);
std::wstring WideWindowTextOf(void* hwnd);
}
