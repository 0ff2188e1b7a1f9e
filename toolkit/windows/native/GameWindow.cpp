/*
 * Puts the game on the Windows API: a fixed-frame window that shows a caller's pixel surface
 * enlarged by a whole factor, together with its menus, picture boxes, timers, shortcuts and icons.
 * A message enters GameProc, which finds the Impl kept in the window's user data; Impl::Handle
 * then turns it into one of the GameWindowEvents callbacks or leaves it to the system. Callers
 * mostly speak in game pixels, and Scale() converts them to real ones and back. The shortcut
 * table, the timer map, the first window's handle and the finish event belong to the whole
 * process, not to one window. Shortcuts are translated in RunMessageLoop, and GameFinished has an
 * effect only after CatchConsoleClose has made its event.
 */
#include "toolkit/windows/native/GameWindow.h"

#include "toolkit/windows/native/WideText.h"

#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <map>
#include <vector>

namespace native::ui {

namespace {
constexpr wchar_t kGameClass[] = L"ZoldanGame";
constexpr wchar_t kPictureClass[] = L"ZoldanPicture";
// No sizing border and no maximize box, so the user cannot drag the window to another size.
// WS_CLIPCHILDREN keeps the surface from being painted over the picture boxes. The size reckoning
// in FrameAt96 and SetClientSize uses these same constants, so it follows any change here.
constexpr DWORD kGameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kGameExStyle = 0;

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

HWND gameHwnd = nullptr;   // the first game window: the console's close goes there
// Rebuilt from `shortcuts` on each valid AddShortcut, since a finished table cannot be extended.
HACCEL accelerators = nullptr;
std::vector<ACCEL> shortcuts;
// Made by CatchConsoleClose, set by GameFinished and waited for in OnConsole, which runs on
// another thread.
HANDLE finished = nullptr;

// The screen's dots per inch as a whole factor, rounded to the nearest: 96 gives 1, 120 gives (120
// + 48) / 96 = 1, 144 gives 2. Without a screen context it falls back on 96, and the result is
// never below 1.
int ComputeScale()
{
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
    if (screen) ReleaseDC(nullptr, screen);
    return std::max(1, (dpi + 48) / 96);
}

// The frame at scale 1, as the game reckons its outer size; the system's own at other scales.
RECT FrameAt96(BOOL menu)
{
    RECT r{0, 0, 0, 0};
    using ForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    // Looked up once at run time, since older systems do not have this function and a direct
    // import would keep the program from starting there.
    static const auto forDpi =
        reinterpret_cast<ForDpi>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    if (Scale() == 1 || !forDpi || !forDpi(&r, kGameStyle, menu, kGameExStyle, 96)) {
        AdjustWindowRectEx(&r, kGameStyle, menu, kGameExStyle);
        // The system's frame is in real pixels here, so it is brought down to game pixels. Left
        // and top are negative, as the frame reaches outwards from an empty client area.
        if (Scale() > 1) r = RECT{r.left / Scale(), r.top / Scale(), r.right / Scale(), r.bottom / Scale()};
    }
    return r;
}

// The key that types this character in the layout on now; 0 when none does.
int ScanCodeOfCharacter(wchar_t c)
{
    const HKL layout = GetKeyboardLayout(0);
    // The low byte is the virtual key, the high byte the shift state; only the key matters here,
    // so "A" and "a" lead to the same place on the keyboard.
    const SHORT key = VkKeyScanExW(c, layout);
    if (key == -1) return 0;
    return int(MapVirtualKeyExW(LOBYTE(key), MAPVK_VK_TO_VSC, layout));
}

// Read by position, so that an index in the result is also the item's position in the menu, which
// is what the answer to WM_MENUCHAR needs. A separator gives an empty string and so keeps its
// place; a caption is cut at 255 characters.
std::vector<std::string> MenuCaptions(HMENU menu)
{
    std::vector<std::string> captions;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        GetMenuStringW(menu, UINT(i), text, 256, MF_BYPOSITION);
        captions.push_back(Narrow(text, int(wcslen(text))));
    }
    return captions;
}

// Shift is 1, Ctrl 2, Alt 4, added up: Shift with Alt gives 5. Mouse messages carry no flag for
// Alt, so its state is asked for separately. Key builds the same bits.
int ShiftState(WPARAM keys)
{
    return ((keys & MK_SHIFT) ? 1 : 0) | ((keys & MK_CONTROL) ? 2 : 0) | ((GetKeyState(VK_MENU) < 0) ? 4 : 0);
}

// Left is 1, right 2, middle 4, the same bits that Handle passes to Mouse for a single button.
int HeldButtons(WPARAM keys)
{
    return ((keys & MK_LBUTTON) ? 1 : 0) | ((keys & MK_RBUTTON) ? 2 : 0) | ((keys & MK_MBUTTON) ? 4 : 0);
}

// A desktop compositor would draw the frame over our painted caption; ask it not to. Looked up
// at run time, so systems without one start too.
void KeepOurOwnCaption(HWND hwnd)
{
    HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
    if (!dwm) return;
    using SetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
    const auto set = reinterpret_cast<SetAttribute>(reinterpret_cast<void*>(GetProcAddress(dwm, "DwmSetWindowAttribute")));
    const int disabled = 1;   // DWMNCRP_DISABLED
    if (set) set(hwnd, 2 /* DWMWA_NCRENDERING_POLICY */, &disabled, sizeof disabled);
}

// One per picture box: allocated in CreatePictureBox, kept in the window's user data, deleted by
// PictureProc. The pixels are only borrowed and must outlive their use here, as each repaint reads
// them again.
struct PictureBoxData {
    const uint32_t* bits = nullptr;
    int width = 0, height = 0;
};

// 32-bit pixels, rows top-down, as our surfaces hold them.
BITMAPINFO TopDown32(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height tells GDI that the first row is the top one; a positive one would show the
    // picture upside down.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// Draws from the client area's top left corner, enlarged by Scale(): 320 by 200 becomes 640 by 400
// at scale 2. Without pixels or with an empty size nothing is drawn.
void Blit(HDC dc, const uint32_t* bits, int width, int height)
{
    if (!bits || width <= 0 || height <= 0) return;
    const BITMAPINFO info = TopDown32(width, height);
    // Whole factors with pixel replication: every game pixel becomes a crisp square.
    SetStretchBltMode(dc, COLORONCOLOR);
    const int s = Scale();
    StretchDIBits(dc, 0, 0, width * s, height * s, 0, 0, width, height, bits, &info, DIB_RGB_COLORS, SRCCOPY);
}

// The four numbers are left, top, right, bottom; a rectangle without width or height, or turned
// inside out, counts as empty.
bool IsEmpty(const int32_t r[4]) { return r[2] <= r[0] || r[3] <= r[1]; }

// The copied part of the caption surface onto the window, within the surface.
void CopyCaption(HDC dc, const CaptionBar& bar)
{
    // Cut to the surface first, or the row copy below would read outside the pixels: with a width
    // of 640, a span from -5 to 700 becomes 0 to 640. The caption is in real pixels and is not
    // scaled.
    const int left = std::max(bar.copied[0], 0), top = std::max(bar.copied[1], 0);
    const int right = std::min(bar.copied[2], bar.width), bottom = std::min(bar.copied[3], bar.height);
    if (right <= left || bottom <= top) return;
    const int w = right - left, h = bottom - top;
    // The part is gathered into a block of its own with rows exactly w pixels long, so the drawing
    // call can start at its first pixel and needs no offset into the larger surface.
    std::vector<uint32_t> part(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        std::copy_n(bar.pixels.data() + size_t(top + y) * size_t(bar.width) + size_t(left), w, part.data() + size_t(y) * size_t(w));
    const BITMAPINFO info = TopDown32(w, h);
    StretchDIBits(dc, left, top, w, h, 0, 0, w, h, part.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

LRESULT CALLBACK PictureProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* data = reinterpret_cast<PictureBoxData*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        // No data is attached yet while the window is being created; CreatePictureBox stores it
        // afterwards.
        if (data) Blit(dc, data->bits, data->width, data->height);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_NCDESTROY:
        // The last message a window gets, so nothing can paint from the data after this. Clearing
        // the pointer keeps it from being used again.
        delete data;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Declared ahead because RegisterClasses needs its address, while its body needs the complete
// Impl.
LRESULT CALLBACK GameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

void RegisterClasses()
{
    // The static's initializer runs on the first call only, so the window constructor and
    // CreatePictureBox can both call this without registering a class twice.
    static const bool done = [] {
        WNDCLASSEXW game{};
        game.cbSize = sizeof game;
        game.lpfnWndProc = GameProc;
        game.hInstance = Instance();
        game.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        game.hIcon = static_cast<HICON>(IconResource(1, GetSystemMetrics(SM_CXICON)));
        game.hIconSm = static_cast<HICON>(IconResource(1, GetSystemMetrics(SM_CXSMICON)));
        game.lpszClassName = kGameClass;
        RegisterClassExW(&game);
        WNDCLASSEXW picture{};
        picture.cbSize = sizeof picture;
        picture.lpfnWndProc = PictureProc;
        picture.hInstance = Instance();
        picture.hCursor = game.hCursor;
        picture.lpszClassName = kPictureClass;
        RegisterClassExW(&picture);
        return true;
    }();
    (void)done;
}
}

// The state behind one window. Its address is handed to CreateWindowExW and kept in the window's
// user data, so it must stay where it is for as long as the window exists.
struct GameWindow::Impl {
    GameWindowEvents events;
    HWND hwnd = nullptr;
    // Borrowed from the caller of SetSurface and read at every paint, so the memory must stay
    // valid until another surface is set.
    const uint32_t* bits = nullptr;
    int surfaceWidth = 0, surfaceHeight = 0;
    // Bits of the buttons pressed in this window, 1, 2 and 4; the mouse is captured while it is
    // not 0.
    int buttonsDown = 0;
    // Set when a menu opens or its loop ends; the next WM_ENTERIDLE repaints the frame and clears
    // it.
    bool captionAgain = false;
    RECT focusFrame{0, 0, 0, 0};   // game pixels; empty when hidden
    std::vector<GameWindow::FocusDot> focusDots;

    // Works on the frame as it stands at the moment of the call, which is why SetFocusFrame calls
    // it both before and after the change.
    void InvalidateFocusFrame()
    {
        if (IsRectEmpty(&focusFrame)) return;
        const int s = Scale();
        const RECT r{focusFrame.left * s, focusFrame.top * s, focusFrame.right * s, focusFrame.bottom * s};
        InvalidateRect(hwnd, &r, FALSE);
    }
    void PaintFocusFrame(HDC dc) const
    {
        if (IsRectEmpty(&focusFrame)) return;
        const int s = Scale();
        const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        const auto white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        for (const GameWindow::FocusDot& d : focusDots) {
            // One dot is one game pixel, a square of s by s real ones: at scale 2 the dot (3, 4)
            // covers 6 to 8 across and 8 to 10 down.
            const RECT r{d.x * s, d.y * s, (d.x + 1) * s, (d.y + 1) * s};
            FillRect(dc, &r, d.black ? black : white);
        }
    }
    void Key(bool down, LPARAM lParam)
    {
        const int shift = (GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
                          (GetKeyState(VK_MENU) < 0 ? 4 : 0);
        // The system queues the character of a press before it hands the press over.
        char32_t typed = 0;
        MSG next;
        // Only looked at, not taken out of the queue. A release, or a key that types nothing,
        // leaves `typed` at 0.
        if (down && PeekMessageW(&next, hwnd, WM_CHAR, WM_CHAR, PM_NOREMOVE)) typed = char32_t(next.wParam);
        // From lParam come the scan code (bits 16 to 23), the extended-key flag (bit 24) and
        // whether the key was down before (bit 30). That last bit is also set on a release, so it
        // counts as a repeat only together with `down`.
        if (events.key)
            events.key(down, int((lParam >> 16) & 0xFF), (lParam & (1 << 24)) != 0, down && (lParam & (1 << 30)) != 0,
                       shift, typed);
    }

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    // Paints the game's caption onto the window; what the system must then leave alone, in
    // screen coordinates, goes out of clip.
    bool PaintCaption(bool active, HRGN clip)
    {
        RECT rc{};
        GetWindowRect(hwnd, &rc);
        CaptionBar bar;
        // The callback is given the full outer width and fills in the bar; false, or no callback,
        // means that there is no caption of ours and the window has not been touched.
        if (!events.caption || !events.caption(int(rc.right - rc.left), active, bar)) return false;
        if (HDC dc = GetWindowDC(hwnd)) {
            CopyCaption(dc, bar);
            ReleaseDC(hwnd, dc);
        }
        if (!clip || IsEmpty(bar.excluded)) return true;
        // The excluded rectangle is relative to the window, the region to the screen. With the
        // window at 100, 50, a rectangle of 3, 3, 200, 20 becomes 103, 53, 300, 70 and is cut out
        // of what the system may paint.
        HRGN kept = CreateRectRgn(rc.left + bar.excluded[0], rc.top + bar.excluded[1], rc.left + bar.excluded[2],
                                  rc.top + bar.excluded[3]);
        CombineRgn(clip, clip, kept, RGN_DIFF);
        DeleteObject(kept);
        return true;
    }
    // The whole caption comes first, whatever the update region; the system paints the rest.
    // Without a caption of ours, only a paint the system asked for goes on.
    LRESULT NonClientPaint(WPARAM update, LPARAM lParam, bool asked)
    {
        RECT rc{};
        GetWindowRect(hwnd, &rc);
        // Starts as the whole window; PaintCaption takes our part out, and the system's frame
        // painting is then held to the rest.
        HRGN clip = CreateRectRgn(rc.left, rc.top, rc.right, rc.bottom);
        LRESULT result = 0;
        if (PaintCaption(GetActiveWindow() == hwnd, clip))
            result = DefWindowProcW(hwnd, WM_NCPAINT, reinterpret_cast<WPARAM>(clip), lParam);
        else if (asked)
            result = DefWindowProcW(hwnd, WM_NCPAINT, update, lParam);
        DeleteObject(clip);
        return result;
    }
    void Mouse(MouseKind kind, int button, WPARAM wParam, LPARAM lParam)
    {
        const int s = Scale();
        // Signed, since under capture the pointer may be left of or above the client area. The
        // division below rounds down: at scale 2, -1 gives -1 and -3 gives -2, where plain
        // division would put -1 into pixel 0.
        const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
        // The pixel under the pointer, also left of or above the window while captured.
        const int gx = x >= 0 ? x / s : -((-x + s - 1) / s), gy = y >= 0 ? y / s : -((-y + s - 1) / s);
        if (kind == MouseKind::Down) {
            // Captured at the first press, so that the release also arrives when the pointer has
            // left the window by then.
            if (buttonsDown == 0) SetCapture(hwnd);
            buttonsDown |= button;
        } else if (kind == MouseKind::Up) {
            buttonsDown &= ~button;
            // Held until the last button is up, and let go only if the capture is still ours.
            if (buttonsDown == 0 && GetCapture() == hwnd) ReleaseCapture();
        }
        // A move reports the buttons held at the time, a press or release only the button that
        // changed.
        const int reported = kind == MouseKind::Move ? HeldButtons(wParam) : button;
        if (events.mouse) events.mouse(kind, reported, ShiftState(wParam), gx, gy);
    }
};

namespace {
LRESULT CALLBACK GameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The pointer comes with the creation data and is stored here, so later messages find the
    // Impl. The handle is filled in at once because messages reach Handle before CreateWindowExW
    // returns. Messages before this one, and after WM_NCDESTROY has cleared the pointer, get the
    // default treatment.
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<GameWindow::Impl*>(create->lpCreateParams)->hwnd = hwnd;
    }
    auto* impl = reinterpret_cast<GameWindow::Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return impl ? impl->Handle(msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
}
}

// A case that returns has settled the message; one that breaks lets the system's default handling
// follow.
LRESULT GameWindow::Impl::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        Blit(dc, bits, surfaceWidth, surfaceHeight);
        // After the surface, or the surface would cover the dots.
        PaintFocusFrame(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;   // the surface covers the whole client area
    case WM_NCPAINT: return NonClientPaint(wParam, lParam, true);
    case WM_NCACTIVATE: {
        // The system paints its own caption in the new state first; ours goes on top.
        const LRESULT result = DefWindowProcW(hwnd, msg, wParam, lParam);
        // No clip is passed, as the system has already painted and nothing has to be kept from it.
        PaintCaption(wParam != 0, nullptr);
        return result;
    }
    case WM_SIZE:
        // The caption at the new width before anything else.
        NonClientPaint(0, 0, false);
        // Minimizing is not passed on, so the game does not take it for a new client size.
        if (wParam != SIZE_MINIMIZED && events.resized)
            events.resized(LOWORD(lParam) / Scale(), HIWORD(lParam) / Scale());
        return 0;
    // No double-click style: a quick second press is a press like any other.
    case WM_LBUTTONDOWN: Mouse(MouseKind::Down, 1, wParam, lParam); return 0;
    case WM_RBUTTONDOWN: Mouse(MouseKind::Down, 2, wParam, lParam); return 0;
    case WM_MBUTTONDOWN: Mouse(MouseKind::Down, 4, wParam, lParam); return 0;
    case WM_LBUTTONUP: Mouse(MouseKind::Up, 1, wParam, lParam); return 0;
    case WM_RBUTTONUP: Mouse(MouseKind::Up, 2, wParam, lParam); return 0;
    case WM_MBUTTONUP: Mouse(MouseKind::Up, 4, wParam, lParam); return 0;
    case WM_MOUSEMOVE: Mouse(MouseKind::Move, 0, wParam, lParam); return 0;
    case WM_KEYDOWN: Key(true, lParam); return 0;
    case WM_KEYUP: Key(false, lParam); return 0;
    // A key let go while Alt is held still ends its press; Alt's own keys stay the system's.
    case WM_SYSKEYUP: Key(false, lParam); break;
    case WM_KILLFOCUS:
        if (events.keysLost) events.keysLost();
        break;
    case WM_ACTIVATE:
        // Losing activation and losing the focus often come together, so keysLost may be called
        // twice for one loss.
        if (LOWORD(wParam) == WA_INACTIVE && events.keysLost) events.keysLost();
        break;
    // With a Latin layout on, the system finds no Cyrillic access letter for the key typed;
    // the key's place does.
    case WM_MENUCHAR: {
        const int scanCode = ScanCodeOfCharacter(wchar_t(LOWORD(wParam)));
        const int item = scanCode && events.menuKey ? events.menuKey(scanCode, MenuCaptions(reinterpret_cast<HMENU>(lParam))) : -1;
        // Tells the system to carry out the item at this zero-based position, so `item` must be an
        // index into the captions passed to menuKey. A negative answer leaves the key to the
        // default handling.
        if (item >= 0) return MAKELRESULT(item, MNC_EXECUTE);
        break;
    }
    case WM_CAPTURECHANGED:
        // Another window took the mouse, so the releases may never arrive here. Were the bits
        // kept, the next press would find buttonsDown not 0 and would not capture.
        if (reinterpret_cast<HWND>(lParam) != hwnd) buttonsDown = 0;
        return 0;
    case WM_COMMAND:
        if (lParam == 0 && events.command) events.command(LOWORD(wParam));   // menus and shortcuts
        return 0;
    case WM_CLOSE:
        // The default handling would destroy the window at once; here the callback decides, and
        // the window stays until its GameWindow is destroyed.
        if (events.close) events.close();
        return 0;
    // Opening a menu, Wine repaints the caption in its own colours and sends no message for
    // it; once the menu is up and idle, the frame is painted again, our caption with it.
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_EXITMENULOOP:
        captionAgain = true;
        // Once the menu loop has ended, no idle message of its own follows, so one is posted.
        // Being posted, it is handled after the current message.
        if (msg == WM_EXITMENULOOP) PostMessageW(hwnd, WM_ENTERIDLE, MSGF_MENU, 0);
        break;
    case WM_ENTERIDLE:
        if (captionAgain) {
            // Cleared first, so that the idle messages that keep coming while a menu is open cause
            // a single repaint.
            captionAgain = false;
            RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
        }
        return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_ENDSESSION:
        // wParam is 0 when the session goes on after all. Otherwise the process may be ended soon
        // after this returns, so the callback has to finish its work before it does.
        if (wParam && events.sessionEnd) events.sessionEnd();
        return 0;
    case WM_NCDESTROY:
        // RunMessageLoop and OnConsole test this handle, so they stop addressing a window that is
        // gone.
        if (gameHwnd == hwnd) gameHwnd = nullptr;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

int Scale()
{
    // Reckoned once, at the first call; a later change of the display's setting does not alter it,
    // so sizes stay consistent throughout the run.
    static const int scale = ComputeScale();
    return scale;
}

int ScreenWidth() { return GetSystemMetrics(SM_CXSCREEN) / Scale(); }
int ScreenHeight() { return GetSystemMetrics(SM_CYSCREEN) / Scale(); }

GameWindow::GameWindow(GameWindowEvents events) : impl_(std::make_unique<Impl>())
{
    RegisterClasses();
    // In place before the window is made, because creating it already sends messages that call
    // these events.
    impl_->events = std::move(events);
    // The handle is not taken from the return value: GameProc stores it in the Impl during
    // WM_NCCREATE.
    CreateWindowExW(kGameExStyle, kGameClass, L"", kGameStyle, CW_USEDEFAULT, CW_USEDEFAULT, 200, 200, nullptr,
                    nullptr, Instance(), impl_.get());
    if (!gameHwnd) gameHwnd = impl_->hwnd;
    KeepOurOwnCaption(impl_->hwnd);
}

// The Impl outlives this body, so the messages that DestroyWindow sends still find it.
GameWindow::~GameWindow()
{
    if (impl_->hwnd) {
        SetMenu(impl_->hwnd, nullptr);   // menus belong to their owners
        DestroyWindow(impl_->hwnd);
    }
}

Handle GameWindow::Hwnd() const { return impl_->hwnd; }

void GameWindow::SetCaption(const std::string& utf8)
{
    SetWindowTextW(impl_->hwnd, Widen(utf8).c_str());
    // The system repaints its own caption for a new text without a non-client paint message;
    // a full frame repaint brings ours back.
    RedrawWindow(impl_->hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

std::string GameWindow::Caption() const { return WindowTextOf(impl_->hwnd); }

void GameWindow::SetIcons(Handle big, Handle small)
{
    SendMessageW(impl_->hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(impl_->hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

void GameWindow::SetMenuBar(Handle bar)
{
    // The bar replaced here is not destroyed. A bar takes its height from the client area, so
    // SetClientSize belongs after this call, not before it.
    SetMenu(impl_->hwnd, static_cast<HMENU>(bar));
    DrawMenuBar(impl_->hwnd);
}

void GameWindow::RepaintFrame()
{
    RedrawWindow(impl_->hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

void GameWindow::Show()
{
    ShowWindow(impl_->hwnd, SW_SHOWNORMAL);
    SetForegroundWindow(impl_->hwnd);
    // Paints at once instead of waiting for the message loop.
    UpdateWindow(impl_->hwnd);
}

void GameWindow::Hide() { ShowWindow(impl_->hwnd, SW_HIDE); }

// Posted, so events.close runs from the message loop and not inside the caller.
void GameWindow::CloseLater() { PostMessageW(impl_->hwnd, WM_CLOSE, 0, 0); }

void GameWindow::SetClientSize(int width, int height)
{
    const int w = std::max(0, width) * Scale(), h = std::max(0, height) * Scale();
    RECT real{0, 0, w, h};
    AdjustWindowRectEx(&real, kGameStyle, GetMenu(impl_->hwnd) != nullptr, kGameExStyle);
    const int outerW = real.right - real.left, outerH = real.bottom - real.top;
    SetWindowPos(impl_->hwnd, nullptr, 0, 0, outerW, outerH, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The adjustment reckons with one line of menu bar of the standard height; the bar itself
    // may be taller or wrap: whatever the client area still lacks, the window grows by.
    RECT client{};
    if (IsIconic(impl_->hwnd) || !GetClientRect(impl_->hwnd, &client)) return;
    // With 400 asked for and 380 found, the window grows by 20; a negative difference makes it
    // smaller.
    const int lacking = h - int(client.bottom - client.top);
    if (lacking == 0) return;
    SetWindowPos(impl_->hwnd, nullptr, 0, 0, outerW, outerH + lacking, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int GameWindow::OuterWidth() const
{
    // Client size plus the frame as it is at scale 1, so the result can differ from the real outer
    // width divided by Scale(). The menu bar counts, as it does in OuterHeight.
    const RECT game = FrameAt96(GetMenu(impl_->hwnd) != nullptr);
    return ClientWidth() + int(game.right - game.left);
}

int GameWindow::OuterHeight() const
{
    const RECT game = FrameAt96(GetMenu(impl_->hwnd) != nullptr);
    return ClientHeight() + int(game.bottom - game.top);
}

void GameWindow::Move(int left, int top)
{
    SetWindowPos(impl_->hwnd, nullptr, left * Scale(), top * Scale(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int GameWindow::Left() const
{
    RECT r{};
    GetWindowRect(impl_->hwnd, &r);
    return r.left / Scale();
}

int GameWindow::Top() const
{
    RECT r{};
    GetWindowRect(impl_->hwnd, &r);
    return r.top / Scale();
}

int GameWindow::ClientWidth() const
{
    RECT r{};
    GetClientRect(impl_->hwnd, &r);
    return (r.right - r.left) / Scale();
}

int GameWindow::ClientHeight() const
{
    RECT r{};
    GetClientRect(impl_->hwnd, &r);
    return (r.bottom - r.top) / Scale();
}

void GameWindow::SetSurface(const uint32_t* bits, int width, int height)
{
    impl_->bits = bits;
    impl_->surfaceWidth = width;
    impl_->surfaceHeight = height;
    // The new surface appears with the next paint. The client area keeps its size; that is
    // SetClientSize's task.
    InvalidateRect(impl_->hwnd, nullptr, FALSE);
}

// For pixels changed in place in the surface already set; the rectangle is in game pixels.
void GameWindow::Invalidate(int left, int top, int width, int height)
{
    const int s = Scale();
    const RECT r{left * s, top * s, (left + width) * s, (top + height) * s};
    InvalidateRect(impl_->hwnd, &r, FALSE);
}

void GameWindow::SetFocusFrame(int left, int top, int width, int height, std::vector<FocusDot> dots)
{
    RECT next{0, 0, 0, 0};
    if (width > 0 && height > 0) next = RECT{left, top, left + width, top + height};
    if (EqualRect(&next, &impl_->focusFrame)) return;
    // The old place is marked before the rectangle is overwritten, so that the surface is painted
    // over the earlier dots; the second call below marks the new place.
    impl_->InvalidateFocusFrame();
    impl_->focusFrame = next;
    impl_->focusDots = IsRectEmpty(&next) ? std::vector<FocusDot>{} : std::move(dots);
    impl_->InvalidateFocusFrame();
}

Handle CreatePictureBox(Handle parent)
{
    RegisterClasses();
    // Made without a size; SetPictureBoxImage gives it one along with its first image.
    HWND box = CreateWindowExW(0, kPictureClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, static_cast<HWND>(parent),
                               nullptr, Instance(), nullptr);
    SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new PictureBoxData));
    return box;
}

void DestroyPictureBox(Handle box)
{
    // A box goes down with its parent window, so its handle may already be dead here.
    if (IsWindow(static_cast<HWND>(box))) DestroyWindow(static_cast<HWND>(box));
}

void SetPictureBoxImage(Handle box, const uint32_t* bits, int width, int height)
{
    HWND hwnd = static_cast<HWND>(box);
    auto* data = reinterpret_cast<PictureBoxData*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!data) return;
    *data = PictureBoxData{bits, width, height};
    // The box takes the image's size, enlarged by Scale() as Blit draws it.
    SetWindowPos(hwnd, nullptr, 0, 0, width * Scale(), height * Scale(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void MovePictureBox(Handle box, int left, int top)
{
    SetWindowPos(static_cast<HWND>(box), nullptr, left * Scale(), top * Scale(), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowPictureBox(Handle box, bool visible)
{
    // SW_SHOWNA shows the box without activating it, so the focus stays where it is.
    ShowWindow(static_cast<HWND>(box), visible ? SW_SHOWNA : SW_HIDE);
}

Handle CreateMenuBar() { return ::CreateMenu(); }
// The leading :: picks the system's function; without it this one would call itself.
Handle CreatePopupMenu() { return ::CreatePopupMenu(); }

void AppendPopup(Handle bar, Handle popup, const std::string& caption)
{
    // With MF_POPUP the id parameter carries the submenu's handle. From then on the popup belongs
    // to the bar and is destroyed along with it.
    AppendMenuW(static_cast<HMENU>(bar), MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), Widen(caption).c_str());
}

void AppendMenuItem(Handle popup, int command, const std::string& caption)
{
    // The number comes back in the low word of WM_COMMAND, so it has to fit into 16 bits.
    AppendMenuW(static_cast<HMENU>(popup), MF_STRING, UINT_PTR(command), Widen(caption).c_str());
}

void AppendMenuSeparator(Handle popup) { AppendMenuW(static_cast<HMENU>(popup), MF_SEPARATOR, 0, nullptr); }

void CheckMenuItem(Handle popup, int command, bool checked)
{
    ::CheckMenuItem(static_cast<HMENU>(popup), UINT(command), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

bool MenuItemChecked(Handle popup, int command)
{
    return (GetMenuState(static_cast<HMENU>(popup), UINT(command), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void AddShortcut(int functionKey, int command)
{
    if (functionKey < 1 || functionKey > 24) return;
    // The function keys have consecutive codes: 5 gives VK_F1 + 4, which is F5. No modifier flag
    // is set, so the shortcut holds for the key pressed without Shift, Ctrl or Alt.
    shortcuts.push_back(ACCEL{FVIRTKEY, WORD(VK_F1 + functionKey - 1), WORD(command)});
    if (accelerators) DestroyAcceleratorTable(accelerators);
    accelerators = CreateAcceleratorTableW(shortcuts.data(), int(shortcuts.size()));
}

namespace {
std::map<UINT_PTR, std::function<void()>>& Timers()
{
    static std::map<UINT_PTR, std::function<void()>> timers;
    return timers;
}

void CALLBACK TimerTick(HWND, UINT, UINT_PTR id, DWORD)
{
    auto it = Timers().find(id);
    // A tick already queued can still arrive after StopTimer has removed its entry.
    if (it == Timers().end()) return;
    // Run from a copy, since StopTimer would otherwise destroy the function in the middle of its
    // own call.
    const std::function<void()> tick = it->second;   // the tick may stop its own timer
    if (tick) tick();
}
}

uintptr_t StartTimer(int milliseconds, std::function<void()> tick)
{
    // Without a window the system chooses the id, and the ticks come through this thread's message
    // loop. An interval below 1 is raised to 1; the result is 0 when no timer could be made, which
    // StopTimer accepts.
    const UINT_PTR id = SetTimer(nullptr, 0, UINT(std::max(milliseconds, 1)), TimerTick);
    if (id) Timers()[id] = std::move(tick);
    return id;
}

void StopTimer(uintptr_t timer)
{
    if (!timer) return;
    KillTimer(nullptr, timer);
    Timers().erase(timer);
}

int RunMessageLoop()
{
    MSG msg;
    // Ends on WM_QUIT, which gives 0, and also on an error, which gives -1.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // A shortcut reaches the first game window as WM_COMMAND, like a menu item. The key press
        // is then used up and must not be translated or dispatched again.
        if (accelerators && gameHwnd && TranslateAcceleratorW(gameHwnd, accelerators, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return int(msg.wParam);
}

void Quit(int code) { PostQuitMessage(code); }

namespace {
// The system calls this on a thread of its own, so it touches no game state and only posts a close
// request. FALSE passes the event on to the next handler.
BOOL WINAPI OnConsole(DWORD event)
{
    HWND target = gameHwnd;
    if (!target || !finished) return FALSE;
    PostMessageW(target, WM_CLOSE, 0, 0);
    // The system ends the process once this returns from a closing console: wait for the store.
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        WaitForSingleObject(finished, 4000);
    return TRUE;
}
}

void CatchConsoleClose()
{
    // A manual-reset event, not set at first: once GameFinished sets it, it stays set, and a later
    // wait returns at once. It is made before the handler is installed, because OnConsole declines
    // without it.
    if (!finished) finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    SetConsoleCtrlHandler(OnConsole, TRUE);
}

void GameFinished()
{
    if (finished) SetEvent(finished);
}

bool BitmapResource(int id, const uint8_t** data, size_t* size)
{
    HRSRC found = FindResourceW(Instance(), MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(2) /* RT_BITMAP */);
    HGLOBAL loaded = found ? LoadResource(Instance(), found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    // On failure the outputs are left as they were. On success they point into the module's own
    // resource memory, which the caller must not free.
    if (!bytes) return false;
    *data = static_cast<const uint8_t*>(bytes);
    *size = SizeofResource(Instance(), found);
    return true;
}

Handle IconResource(int id, int size)
{
    // LR_SHARED leaves the icon with the system, so the caller must not destroy it.
    return LoadImageW(Instance(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_SHARED);
}

namespace {
// The icon's colour image drawn by the system over one plain colour.
std::vector<uint32_t> IconOver(HICON icon, int width, int height, uint32_t under)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;   // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> out;
    HDC dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP section = dc ? CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (section && bits) {
        const HGDIOBJ previous = SelectObject(dc, section);
        auto* p = static_cast<uint32_t*>(bits);
        std::fill_n(p, size_t(width) * size_t(height), under);
        DrawIconEx(dc, 0, 0, icon, width, height, 0, nullptr, DI_IMAGE);
        // GDI may hold drawing back in a batch; it has to be finished before the pixels are read
        // straight from memory.
        GdiFlush();
        out.assign(p, p + size_t(width) * size_t(height));
        // A bitmap cannot be deleted while it is selected into a context, so the earlier one goes
        // back first.
        SelectObject(dc, previous);
    }
    if (section) DeleteObject(section);
    if (dc) DeleteDC(dc);
    return out;
}
}

bool IconImageAt(Handle icon, int width, int height, std::vector<uint32_t>& pixels)
{
    if (!icon || width <= 0 || height <= 0) return false;
    // Drawn over black and over white: where the two differ, the icon lets what lies beneath show.
    const std::vector<uint32_t> black = IconOver(static_cast<HICON>(icon), width, height, 0x00000000u);
    const std::vector<uint32_t> white = IconOver(static_cast<HICON>(icon), width, height, 0x00FFFFFFu);
    // IconOver returns nothing when a context or bitmap could not be made; `pixels` then stays as
    // it was.
    if (black.empty() || white.empty()) return false;
    pixels.resize(black.size());
    for (size_t i = 0; i < black.size(); ++i) {
        // The top byte is left out of the comparison. 0x336699 over both grounds gives the opaque
        // 0xFF336699; 0x000000 over black and 0xFFFFFF over white gives 0. A half-transparent
        // pixel also differs and becomes 0, so the result has no shades in between.
        const uint32_t b = black[i] & 0x00FFFFFFu, w = white[i] & 0x00FFFFFFu;
        pixels[i] = b == w ? (b | 0xFF000000u) : 0;
    }
    return true;
}

}
