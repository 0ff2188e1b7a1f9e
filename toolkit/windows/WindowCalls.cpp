// The window's rectangle and text, the non-client metrics record and the system metrics and
// colours, from the real system unless a test has laid out its own.
#include "toolkit/win32/WindowCalls.h"

#include "toolkit/Utf8Cut.h"
#include "toolkit/TestingHooks.h"
#include "toolkit/windows/WindowTable.h"
#include "toolkit/windows/native/CaptionCalls.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

namespace {
// Filled by the test hooks at the end; while it is empty, NonClientMetrics asks the real system.
std::optional<NONCLIENTMETRICSA> laidOut;
// Values a test has set, by index; an index that is not in the map goes to the real system.
std::map<int, int> metrics;
std::map<int, COLORREF> colours;

LOGFONTA ToLogFont(const native::ui::FontSpec& s)
{
    LOGFONTA f{};
    f.lfHeight = s.height, f.lfWidth = s.width, f.lfEscapement = s.escapement, f.lfOrientation = s.orientation;
    f.lfWeight = s.weight, f.lfItalic = s.italic, f.lfUnderline = s.underline, f.lfStrikeOut = s.strikeOut;
    f.lfCharSet = s.charSet, f.lfOutPrecision = s.outPrecision, f.lfClipPrecision = s.clipPrecision;
    f.lfQuality = s.quality, f.lfPitchAndFamily = s.pitchAndFamily;
    // The face name in UTF-8, cut whole at the record's 31 bytes.
    const int n = tk::WholeUtf8Sequences(s.face.c_str(), int(std::min<size_t>(s.face.size(), 31)));
    // No terminator is copied: the record starts zeroed and at most 31 of its 32 bytes are
    // written, so the last one stays zero.
    std::memcpy(f.lfFaceName, s.face.data(), size_t(n));
    return f;
}

NONCLIENTMETRICSA SystemMetricsRecord()
{
    NONCLIENTMETRICSA m{};
    m.cbSize = sizeof m;
    native::ui::CaptionMetrics s;
    // When the system gives nothing, the caller gets a zeroed record with just cbSize set.
    if (!native::ui::NonClientMetrics(s)) return m;
    m.iBorderWidth = s.border, m.iScrollWidth = s.scrollWidth, m.iScrollHeight = s.scrollHeight;
    m.iCaptionWidth = s.captionWidth, m.iCaptionHeight = s.captionHeight, m.lfCaptionFont = ToLogFont(s.captionFont);
    m.iSmCaptionWidth = s.smallCaptionWidth, m.iSmCaptionHeight = s.smallCaptionHeight;
    m.lfSmCaptionFont = ToLogFont(s.smallCaptionFont);
    m.iMenuWidth = s.menuWidth, m.iMenuHeight = s.menuHeight, m.lfMenuFont = ToLogFont(s.menuFont);
    m.lfStatusFont = ToLogFont(s.statusFont), m.lfMessageFont = ToLogFont(s.messageFont);
    return m;
}
}

BOOL GetWindowRect(HWND hWnd, RECT* rect)
{
    void* real = tk::windows::RealWindow(hWnd);
    // Read into a local first, so a failing call leaves the caller's rectangle as it was.
    int32_t r[4];
    if (!real || !rect || !native::ui::WindowRect(real, r)) return 0;
    *rect = RECT{r[0], r[1], r[2], r[3]};
    return 1;
}

int GetWindowTextA(HWND hWnd, char* buffer, int maxCount)
{
    if (!buffer || maxCount <= 0 || !tk::windows::RealWindow(hWnd)) return 0;
    // The text is asked for by message, not read from the window directly, so a procedure added
    // with SetWindowLongA can supply its own.
    int n = int(SendMessageA(hWnd, WM_GETTEXT, WPARAM(maxCount), LPARAM(buffer)));
    // A procedure in the chain may return any number. With maxCount 10 the length is held to 0..9,
    // which leaves a byte for the terminator.
    n = std::clamp(n, 0, maxCount - 1);
    // The copy may have stopped inside a multi-byte character; the broken tail is dropped.
    n = tk::WholeUtf8Sequences(buffer, n);
    buffer[n] = '\0';
    return n;
}

BOOL SystemParametersInfoA(UINT action, UINT param, void* data, UINT winIni)
{
    (void)param, (void)winIni;
    if (action != SPI_GETNONCLIENTMETRICS || !data) return 0;
    auto* out = static_cast<NONCLIENTMETRICSA*>(data);
    // The caller fills in cbSize beforehand; with another size the call fails and writes nothing.
    if (out->cbSize != sizeof(NONCLIENTMETRICSA)) return 0;
    *out = tk::hooks::NonClientMetrics();
    // A record laid out by a test may carry any cbSize, so the checked one is put back.
    out->cbSize = sizeof(NONCLIENTMETRICSA);
    return 1;
}

int GetSystemMetrics(int index)
{
    auto it = metrics.find(index);
    return it != metrics.end() ? it->second : native::ui::SystemMetric(index);
}

COLORREF GetSysColor(int index)
{
    auto it = colours.find(index);
    return it != colours.end() ? it->second : native::ui::SystemColour(index);
}

namespace tk::hooks {
NONCLIENTMETRICSA NonClientMetrics() { return laidOut ? *laidOut : SystemMetricsRecord(); }
void SetNonClientMetrics(const NONCLIENTMETRICSA& m) { laidOut = m; }
void ResetNonClientMetrics() { laidOut.reset(); }
void SetSystemMetric(int index, int value) { metrics[index] = value; }
void SetSysColor(int index, COLORREF colour) { colours[index] = colour; }
// The laid-out metrics record is not touched here; ResetNonClientMetrics drops that one.
void ResetSystemMetricsAndColours()
{
    metrics.clear();
    colours.clear();
}
}
