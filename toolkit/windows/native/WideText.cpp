/*
 * Converts between UTF-8 and UTF-16 with the system's converters, and reads window text through
 * them. Empty or null input gives an empty string.
 */
#include "toolkit/windows/native/WideText.h"

#include <windows.h>

#include <algorithm>

namespace native::ui {

std::wstring Widen(const char* utf8, int bytes)
{
    if (!utf8 || bytes <= 0) return {};
    // The first call only counts the units, the second fills them. With the length given, zeros
    // inside the text survive and no terminator is added.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, bytes, nullptr, 0);
    std::wstring out(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, bytes, out.data(), n);
    return out;
}

std::wstring Widen(const std::string& utf8) { return Widen(utf8.data(), int(utf8.size())); }

std::string Narrow(const wchar_t* utf16, int units)
{
    if (!utf16 || units <= 0) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, utf16, units, nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16, units, out.data(), n, nullptr, nullptr);
    return out;
}

std::string Narrow(const std::wstring& utf16) { return Narrow(utf16.data(), int(utf16.size())); }

std::wstring WideWindowTextOf(void* hwnd)
{
    HWND h = static_cast<HWND>(hwnd);
    const int n = GetWindowTextLengthW(h);
    // One unit more for the terminating zero that GetWindowTextW writes.
    std::wstring text(size_t(n) + 1, L'\0');
    // The reported length may exceed the real one, so the text is cut to what was copied.
    text.resize(size_t(std::max(GetWindowTextW(h, text.data(), n + 1), 0)));
    return text;
}

std::string WindowTextOf(void* hwnd) { return Narrow(WideWindowTextOf(hwnd)); }

}
