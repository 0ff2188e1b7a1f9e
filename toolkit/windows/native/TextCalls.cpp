/*
 * Draws and measures single lines of text with GDI, on behalf of callers that keep their pixels in
 * plain memory. DrawTextLine copies the caller's pixels into a bitmap GDI can draw on, draws over
 * them and copies the result back. TextWidth measures with the same kind of context, so both use
 * the same font for the same TextFont.
 */
#include "toolkit/windows/native/TextCalls.h"

#include "toolkit/windows/native/WideText.h"

#include <windows.h>

#include <cstring>

namespace native::ui {
namespace {
constexpr UINT kCaptionFormat = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;

// Returns null for a height of 0 or less, and TextContext then leaves the context's own font
// selected.
HFONT MakeFont(const TextFont& font)
{
    if (font.pixelHeight <= 0) return nullptr;
    LOGFONTW f{};
    // Negative asks for this height of the characters, not of the cell with its internal leading.
    f.lfHeight = -font.pixelHeight;
    f.lfWeight = font.weight;
    f.lfCharSet = DEFAULT_CHARSET;
    const std::wstring face = Widen(font.face);
    // The struct was zeroed and the last unit is never written, so a face name that is too long is
    // cut but still terminated.
    wcsncpy(f.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectW(&f);
}

// A memory context with the font selected, put back and released when it goes.
struct TextContext {
    explicit TextContext(const TextFont& font) : dc(CreateCompatibleDC(nullptr)), font(MakeFont(font))
    {
        if (dc && this->font) previous = SelectObject(dc, this->font);
    }
    ~TextContext()
    {
        // GDI does not delete a font that is still selected, so the old one goes back first.
        if (previous) SelectObject(dc, previous);
        if (font) DeleteObject(font);
        if (dc) DeleteDC(dc);
    }
    HDC dc;
    HFONT font;
    HGDIOBJ previous = nullptr;
};
}

void DrawTextLine(uint32_t* bits, int width, int height, ptrdiff_t stride, const int32_t box[4], const TextFont& font,
                  uint32_t colour, const char* utf8, int bytes)
{
    if (!bits || width <= 0 || height <= 0) return;
    TextContext text(font);
    if (!text.dc) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;   // top-down, as ours are
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* dib = nullptr;
    HBITMAP section = CreateDIBSection(text.dc, &info, DIB_RGB_COLORS, &dib, nullptr, 0);
    if (!section || !dib) return;
    auto* pixels = static_cast<uint32_t*>(dib);
    // Brings in what is already there, so that smoothed letter edges blend with it. The stride
    // counts pixels, not bytes.
    for (int y = 0; y < height; ++y) std::memcpy(pixels + ptrdiff_t(y) * width, bits + y * stride, size_t(width) * 4);
    const HGDIOBJ previousBitmap = SelectObject(text.dc, section);
    SetBkMode(text.dc, TRANSPARENT);
    // GDI takes the colour as 0x00BBGGRR, unlike the pixels, which have red above blue.
    SetTextColor(text.dc, colour & 0x00FFFFFF);
    RECT r{box[0], box[1], box[2], box[3]};
    const std::wstring wide = Widen(utf8, bytes);
    DrawTextW(text.dc, wide.c_str(), int(wide.size()), &r, kCaptionFormat);
    // GDI may hold drawing back in a batch; it must be finished before the pixels are read
    // directly.
    GdiFlush();
    // The system leaves the top byte as it likes; ours are opaque.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bits[y * stride + x] = pixels[ptrdiff_t(y) * width + x] | 0xFF000000u;
    SelectObject(text.dc, previousBitmap);
    DeleteObject(section);
}

int TextWidth(const TextFont& font, const char* utf8, int bytes)
{
    TextContext text(font);
    if (!text.dc) return 0;
    const std::wstring wide = Widen(utf8, bytes);
    SIZE size{};
    GetTextExtentPoint32W(text.dc, wide.c_str(), int(wide.size()), &size);
    return int(size.cx);
}

}
