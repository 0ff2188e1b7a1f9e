#pragma once
// Our stand-in for the drawing calls the caption code makes: device contexts over images,
// regions, bitmaps, brushes, fonts and icons, each a handle into the toolkit's table. Every call
// given a handle that is not live fails without drawing. Text is UTF-8 wherever a call takes
// single-byte text.
#include "toolkit/Picture.h"
#include "toolkit/win32/SystemMetrics.h"

#include <cstddef>

using BYTE = uint8_t;
using CHAR = char;
using HANDLE = uint32_t;
using HGDIOBJ = uint32_t;
using HRGN = uint32_t;
using HDC = uint32_t;
using HBITMAP = uint32_t;
using HBRUSH = uint32_t;
using HFONT = uint32_t;
using HICON = uint32_t;

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;    // exclusive
    LONG bottom = 0;   // exclusive
};

struct LOGFONTA {
    LONG lfHeight;   // negative: character height in pixels; positive: cell height; 0: any
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;   // 400 normal, 700 bold
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[32];
};
static_assert(sizeof(LOGFONTA) == 60);
static_assert(offsetof(LOGFONTA, lfWeight) == 16);
static_assert(offsetof(LOGFONTA, lfItalic) == 20);
static_assert(offsetof(LOGFONTA, lfQuality) == 26);
static_assert(offsetof(LOGFONTA, lfFaceName) == 28);

// Region kinds, the result of the clipping calls.
constexpr int RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3;
// Background modes.
constexpr int TRANSPARENT = 1, OPAQUE = 2;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
// Raster operation of BitBlt: the only one we offer.
constexpr DWORD SRCCOPY = 0x00CC0020;
// DrawIconEx: mask, colour image, or both (the colour image through the mask).
constexpr UINT DI_MASK = 1, DI_IMAGE = 2, DI_NORMAL = 3;
// DrawTextA: horizontal and vertical placement, one line, no clipping, ellipsis at the end.
constexpr UINT DT_LEFT = 0, DT_CENTER = 1, DT_RIGHT = 2, DT_VCENTER = 4, DT_BOTTOM = 8, DT_SINGLELINE = 0x20,
               DT_NOCLIP = 0x100, DT_END_ELLIPSIS = 0x8000;
// GetObjectType and GetCurrentObject.
constexpr DWORD OBJ_BRUSH = 2, OBJ_DC = 3, OBJ_FONT = 6, OBJ_BITMAP = 7, OBJ_REGION = 8, OBJ_MEMDC = 10;

// Regions; CreateRectRgn puts the corners in order.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
BOOL DeleteObject(HGDIOBJ object);   // regions, bitmaps, brushes, fonts; fails while selected
DWORD GetObjectType(HGDIOBJ object);  // 0 for a handle that is not live

// Device contexts. A memory context starts with a 1 x 1 bitmap and the default font selected.
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);   // bitmap, font or region; returns the replaced one
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);

// Clipping, in the context's own coordinates; a context starts unclipped.
int SelectClipRgn(HDC hdc, HRGN region);   // takes a copy; 0 removes the clip region
int OffsetClipRgn(HDC hdc, int dx, int dy);
int GetClipRgn(HDC hdc, HRGN region);      // 1 copied, 0 no clip region, -1 failure
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);

// Filling and copying.
HBRUSH CreateSolidBrush(COLORREF colour);
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL BitBlt(HDC dest, int x, int y, int cx, int cy, HDC source, int x1, int y1, DWORD rop);
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flickerFree, UINT flags);

// Text.
HFONT CreateFontIndirectA(const LOGFONTA* font);
int SetBkMode(HDC hdc, int mode);
COLORREF SetTextColor(HDC hdc, COLORREF colour);
// One line of text (lines are not broken); returns the text height, 0 on failure.
int DrawTextA(HDC hdc, const char* text, int count, RECT* rect, UINT format);

namespace tk {
// Live drawing objects and device contexts made through these calls (tests look for leaks).
// Default and icon objects are not counted: nobody creates or destroys them.
int LiveGdiObjects();
// A picture's icon handle, the same at every call for the whole run; 0 for no picture.
HICON IconHandle(const Picture& picture);
}
