/*
 * Acts as the system and the user towards a game window, and reads back its answers, size and
 * pixels. Window handles travel as void*, so the header needs no windows.h. SendMessageW returns
 * once the window has handled the message, so its effects can be checked at once; posted messages
 * and repaints wait for PumpMessages, which serves only the calling thread's windows.
 */
#include "native/WindowCalls.h"

#include <windows.h>

#include <string>
#include <vector>

namespace test_native {

bool UseADesktopOfItsOwn()
{
    const std::wstring name = L"zoldan-test-" + std::to_wstring(GetCurrentProcessId());
    HDESK desktop = CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    return desktop && SetThreadDesktop(desktop);
}

void* FindGameWindow(const std::string& utf8Title)
{
    // The first call only measures. The length passed leaves out the terminator, so n does too.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8Title.data(), int(utf8Title.size()), nullptr, 0);
    std::wstring title(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8Title.data(), int(utf8Title.size()), title.data(), n);
    return FindWindowW(L"ZoldanGame", title.c_str());
}

void TypeIntoFocus(const std::wstring& text)
{
    HWND focus = GetFocus();
    for (wchar_t c : text) SendMessageW(focus, WM_CHAR, c, 1);
}

bool EndSession(void* hwnd)
{
    HWND h = static_cast<HWND>(hwnd);
    const bool agreed = SendMessageW(h, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF) != 0;
    // The answer goes along as wParam: after a refusal the window hears that the session is not
    // ending.
    SendMessageW(h, WM_ENDSESSION, agreed, ENDSESSION_LOGOFF);
    return agreed;
}

int WindowWidth(void* hwnd)
{
    RECT r{};
    GetWindowRect(static_cast<HWND>(hwnd), &r);
    return int(r.right - r.left);
}

uint32_t WindowPixel(void* hwnd, int x, int y)
{
    HWND h = static_cast<HWND>(hwnd);
    HDC dc = GetWindowDC(h);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(h, dc);
    return uint32_t(c);
}

void SendNonClientPaint(void* hwnd) { SendMessageW(static_cast<HWND>(hwnd), WM_NCPAINT, 1, 0); }
void SendActivation(void* hwnd, bool active) { SendMessageW(static_cast<HWND>(hwnd), WM_NCACTIVATE, active ? 1 : 0, 0); }

int MenuCharChoice(void* hwnd, wchar_t typed, int menu)
{
    HMENU bar = GetMenu(static_cast<HWND>(hwnd));
    HMENU target = menu < 0 ? bar : GetSubMenu(bar, menu);
    const WPARAM kind = menu < 0 ? 0 : MF_POPUP;
    const LRESULT r = SendMessageW(static_cast<HWND>(hwnd), WM_MENUCHAR, MAKEWPARAM(typed, kind), reinterpret_cast<LPARAM>(target));
    // The high word says what to do and the low word which item, so the low word counts only with
    // MNC_EXECUTE.
    return HIWORD(r) == MNC_EXECUTE ? int(LOWORD(r)) : -1;
}

void SendKey(void* hwnd, bool down, int scanCode, unsigned virtualKey, wchar_t typed)
{
    HWND h = static_cast<HWND>(hwnd);
    // Repeat count 1, the scan code from bit 16, and on release the two top bits: scan code 0x1E
    // gives 0x001E0001 down and 0xC01E0001 up.
    const LPARAM lParam = LPARAM(1 | (scanCode << 16) | (down ? 0 : (3u << 30)));
    // Posted before the press is sent, so the key handler can already find the character in the
    // queue. The loop below removes it if the handler did not, or it would arrive later as a
    // second input.
    if (down && typed) PostMessageW(h, WM_CHAR, typed, lParam);
    SendMessageW(h, down ? WM_KEYDOWN : WM_KEYUP, virtualKey, lParam);
    MSG left;
    while (PeekMessageW(&left, h, WM_CHAR, WM_CHAR, PM_REMOVE)) {}
}

void PumpMessages(int milliseconds)
{
    const DWORD end = GetTickCount() + DWORD(milliseconds);
    MSG msg;
    while (GetTickCount() < end) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    }
}

int FreeGdiSlots()
{
    std::vector<HBRUSH> made;
    // The bound ends the loop where no limit is met, so 200000 means at least that many.
    while (made.size() < 200000) {
        HBRUSH b = CreateSolidBrush(0x00123456);
        if (!b) break;
        made.push_back(b);
    }
    for (HBRUSH b : made) DeleteObject(b);
    return int(made.size());
}

}
