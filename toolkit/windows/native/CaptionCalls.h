#pragma once
// What the caption code's calls need from the real system, in plain C++ types: a subclass of
// the real window, its text, rectangle and whole-window device context, and the GDI objects
// and drawing calls. Handles are the system's own, passed as opaque pointers.
#include <cstdint>
#include <string>

namespace native::ui {

using Handle = void*;

// Every message of the real window goes to handler(context, ...) first; CallOriginal goes on
// with the procedure that was there before.
using MessageHandler = intptr_t (*)(void* context, Handle hwnd, unsigned msg, uintptr_t wParam, intptr_t lParam);
bool Subclass(Handle hwnd, MessageHandler handler, void* context);
intptr_t CallOriginal(Handle hwnd, unsigned msg, uintptr_t wParam, intptr_t lParam);
bool IsTextMessage(unsigned msg);   // text the system passes in UTF-16
std::string WindowText(Handle hwnd);
bool WindowRect(Handle hwnd, int32_t rect[4]);
Handle ActiveWindow();
Handle ParentWindow(Handle hwnd);

int SystemMetric(int index);
uint32_t SystemColour(int index);

struct FontSpec {
    int32_t height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
    uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 0, outPrecision = 0, clipPrecision = 0,
            quality = 0, pitchAndFamily = 0;
    std::string face;   // UTF-8
};
struct CaptionMetrics {
    int border = 0, scrollWidth = 0, scrollHeight = 0, captionWidth = 0, captionHeight = 0;
    FontSpec captionFont;
    int smallCaptionWidth = 0, smallCaptionHeight = 0;
    FontSpec smallCaptionFont;
    int menuWidth = 0, menuHeight = 0;
    FontSpec menuFont, statusFont, messageFont;
};
bool NonClientMetrics(CaptionMetrics& out);

// GDI; object kinds as GetObjectType gives them.
Handle CreateRectRegion(int left, int top, int right, int bottom);
bool DeleteGdiObject(Handle object);
Handle CreateMemoryContext(Handle compatibleWith);
bool DeleteMemoryContext(Handle dc);
Handle CreateBitmapFor(Handle dc, int width, int height);
Handle SelectIntoContext(Handle dc, Handle object);
Handle CurrentObject(Handle dc, unsigned type);
int SelectClipRegion(Handle dc, Handle region);
int OffsetClipRegion(Handle dc, int dx, int dy);
int CopyClipRegion(Handle dc, Handle region);
int ExcludeClipRectangle(Handle dc, int left, int top, int right, int bottom);
Handle CreateBrush(uint32_t colour);
int FillRectangle(Handle dc, const int32_t rect[4], Handle brush);
bool OffsetRectangle(int32_t rect[4], int dx, int dy);
bool BlockCopy(Handle dest, int x, int y, int cx, int cy, Handle source, int x1, int y1, uint32_t rop);
bool DrawIcon(Handle dc, int x, int y, Handle icon, int cx, int cy, unsigned step, Handle brush, unsigned flags);
Handle CreateFontFrom(const FontSpec& font);
int SetBackgroundMode(Handle dc, int mode);
uint32_t SetTextColour(Handle dc, uint32_t colour);
int DrawTextUtf8(Handle dc, const char* text, int bytes, int32_t rect[4], unsigned format);
Handle WindowContext(Handle hwnd);
int ReleaseWindowContext(Handle hwnd, Handle dc);

}
