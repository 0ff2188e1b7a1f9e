// The window's rectangle and text, and the non-client metrics record.
#include "toolkit/win32/WindowCalls.h"

#include "toolkit/Utf8Cut.h"
#include "toolkit/TestingHooks.h"
#include "toolkit/qt/win32/WindowHost.h"

#include <QFont>
#include <QGuiApplication>
#include <QRect>
#include <algorithm>
#include <cstring>

namespace {
// The face is named when the record is read: the one every other text of ours is drawn in, so
// that the program looks up one family only.
LOGFONTA SansFont(LONG height, LONG weight)
{
    LOGFONTA f{};
    f.lfHeight = height;
    f.lfWeight = weight;
    f.lfCharSet = 204;   // Cyrillic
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
    *out = tk::hooks::NonClientMetrics();
    out->cbSize = sizeof(NONCLIENTMETRICSA);
    return 1;
}

namespace tk::hooks {
NONCLIENTMETRICSA NonClientMetrics()
{
    NONCLIENTMETRICSA m = reported;
    const QByteArray face = QGuiApplication::instance() ? QGuiApplication::font().family().toUtf8().left(31) : "Sans";
    for (LOGFONTA* f : {&m.lfCaptionFont, &m.lfSmCaptionFont, &m.lfMenuFont, &m.lfStatusFont, &m.lfMessageFont})
        if (!f->lfFaceName[0]) std::memcpy(f->lfFaceName, face.constData(), size_t(face.size()) + 1);
    return m;
}
void SetNonClientMetrics(const NONCLIENTMETRICSA& metrics) { reported = metrics; }
void ResetNonClientMetrics() { reported = ClassicMetrics(); }
}
