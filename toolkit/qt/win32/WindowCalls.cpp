// The window's rectangle and text, and the non-client metrics record.
#include "toolkit/win32/WindowCalls.h"

#include "toolkit/Utf8Cut.h"
#include "toolkit/qt/Hooks.h"
#include "toolkit/qt/win32/WindowHost.h"

#include <QRect>
#include <algorithm>
#include <cstring>

namespace {
LOGFONTA SansFont(LONG height, LONG weight)
{
    LOGFONTA f{};
    f.lfHeight = height;
    f.lfWeight = weight;
    f.lfCharSet = 204;   // Cyrillic
    std::strcpy(f.lfFaceName, "Sans");
    return f;
}

NONCLIENTMETRICSA ClassicMetrics()
{
    NONCLIENTMETRICSA m{};
    m.cbSize = sizeof m;
    m.iBorderWidth = 1;
    m.iScrollWidth = m.iScrollHeight = 16;
    m.iCaptionWidth = 18;
    m.iCaptionHeight = 19;
    m.lfCaptionFont = SansFont(-11, 700);
    m.iSmCaptionWidth = 12;
    m.iSmCaptionHeight = 15;
    m.lfSmCaptionFont = SansFont(-11, 700);
    m.iMenuWidth = m.iMenuHeight = 18;
    m.lfMenuFont = m.lfStatusFont = m.lfMessageFont = SansFont(-11, 400);
    return m;
}

NONCLIENTMETRICSA reported = ClassicMetrics();

}

BOOL GetWindowRect(HWND hWnd, RECT* rect)
{
    tk::win32::WindowHost* host = tk::win32::FindWindow(hWnd);
    if (!host || !rect) return 0;
    const QRect r = host->WindowRect();
    *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return 1;
}

int GetWindowTextA(HWND hWnd, char* buffer, int maxCount)
{
    if (!buffer || maxCount <= 0 || !tk::win32::FindWindow(hWnd)) return 0;
    int n = int(SendMessageA(hWnd, WM_GETTEXT, WPARAM(maxCount), LPARAM(buffer)));
    n = std::clamp(n, 0, maxCount - 1);
    // A cut at the byte limit must not leave half a letter behind.
    n = tk::WholeUtf8Sequences(buffer, n);
    buffer[n] = '\0';
    return n;
}

BOOL SystemParametersInfoA(UINT action, UINT param, void* data, UINT winIni)
{
    (void)param, (void)winIni;
    if (action != SPI_GETNONCLIENTMETRICS || !data) return 0;
    auto* out = static_cast<NONCLIENTMETRICSA*>(data);
    if (out->cbSize != sizeof(NONCLIENTMETRICSA)) return 0;
    *out = reported;
    out->cbSize = sizeof(NONCLIENTMETRICSA);
    return 1;
}

namespace tk::hooks {
NONCLIENTMETRICSA NonClientMetrics() { return reported; }
void SetNonClientMetrics(const NONCLIENTMETRICSA& metrics) { reported = metrics; }
void ResetNonClientMetrics() { reported = ClassicMetrics(); }
}
