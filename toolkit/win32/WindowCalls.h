#pragma once
// Our stand-in for the window calls the caption code makes besides the procedure chain: the
// window's rectangle, text and whole-window device context, and the non-client metrics record.
#include "toolkit/win32/Gdi.h"

BOOL GetWindowRect(HWND hWnd, RECT* rect);   // outer rectangle, screen coordinates
// Asks the window for its text (WM_GETTEXT) and never cuts a UTF-8 sequence in two.
int GetWindowTextA(HWND hWnd, char* buffer, int maxCount);
// A device context over the whole window, frame included, origin at its top-left corner.
HDC GetWindowDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hdc);   // and shows what was drawn

constexpr UINT SPI_GETNONCLIENTMETRICS = 41;

struct NONCLIENTMETRICSA {
    UINT cbSize;
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONTA lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONTA lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONTA lfMenuFont;
    LOGFONTA lfStatusFont;
    LOGFONTA lfMessageFont;
};
static_assert(sizeof(NONCLIENTMETRICSA) == 340);
static_assert(offsetof(NONCLIENTMETRICSA, iCaptionHeight) == 20);
static_assert(offsetof(NONCLIENTMETRICSA, lfCaptionFont) == 24);
static_assert(offsetof(NONCLIENTMETRICSA, iSmCaptionWidth) == 84);
static_assert(offsetof(NONCLIENTMETRICSA, lfSmCaptionFont) == 92);
static_assert(offsetof(NONCLIENTMETRICSA, iMenuWidth) == 152);
static_assert(offsetof(NONCLIENTMETRICSA, lfMenuFont) == 160);
static_assert(offsetof(NONCLIENTMETRICSA, lfStatusFont) == 220);
static_assert(offsetof(NONCLIENTMETRICSA, lfMessageFont) == 280);

// SPI_GETNONCLIENTMETRICS fills a record whose cbSize is 340; other requests fail.
BOOL SystemParametersInfoA(UINT action, UINT param, void* data, UINT winIni);
