/*
 * Builds a dialog from the system's own controls and runs it modally over an owner window. Layout
 * sizes come in unscaled units, are multiplied by Scale() on the way in and divided by it on the
 * way out, while MoveTo and OuterOf work in screen pixels. DialogProc finds the Impl through the
 * window's user data, and Impl turns commands into the DialogEvents callbacks. RunModal asks
 * running() between messages, so code that ends the dialog makes running() false and then calls
 * Hide to wake the loop.
 */
#include "toolkit/windows/native/DialogWindow.h"

#include "toolkit/windows/native/GameWindow.h"
#include "toolkit/windows/native/WideText.h"

#include <windows.h>

#include <algorithm>

namespace native::ui {

namespace {
constexpr wchar_t kDialogClass[] = L"ZoldanDialog";
// Not clipping its children: a group box leaves its inside for the dialog to paint.
constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kDialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

// The system's message font, as the system's own dialogs use it, at the dialog's scale.
HFONT DialogFont()
{
    // Made on first use and kept for good: a control does not own the font it is given, so the
    // font has to outlive them all. The scale read at that moment is the one it keeps.
    static const HFONT font = [] {
        NONCLIENTMETRICSW m{};
        m.cbSize = sizeof m;
        if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0)) {
            m.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
            if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, m.cbSize, &m, 0)) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        }
        // The system sizes it for the screen's DPI; the dialog is laid out at the whole factor the
        // game's pixels are shown at, and its text goes with it.
        LOGFONTW f = m.lfMessageFont;
        HDC screen = GetDC(nullptr);
        const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
        if (screen) ReleaseDC(nullptr, screen);
        // Takes the screen's DPI out and puts the whole factor in. A height of -18 at 144 DPI with
        // factor 2 becomes -18 * 192 / 144 = -24.
        if (dpi > 0) f.lfHeight = MulDiv(f.lfHeight, 96 * Scale(), dpi);
        return CreateFontIndirectW(&f);
    }();
    return font;
}

// Declared ahead because the class registration needs its address, while its body needs the Impl
// defined further down.
LRESULT CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

void RegisterDialogClass()
{
    // A local static, so the class is registered once however many dialogs are made.
    static const bool done = [] {
        WNDCLASSEXW c{};
        c.cbSize = sizeof c;
        c.lpfnWndProc = DialogProc;
        c.hInstance = Instance();
        c.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        // A colour index given in place of a brush is passed plus one, so that index 0 is not
        // taken for no brush.
        c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        c.lpszClassName = kDialogClass;
        RegisterClassExW(&c);
        return true;
    }();
    (void)done;
}
}

struct DialogWindow::Impl {
    DialogEvents events;
    // Set by DialogProc during WM_NCCREATE, so it is already valid for messages that arrive while
    // the window is being created.
    HWND hwnd = nullptr;

    HWND Add(const wchar_t* kind, const std::string& text, DWORD style, DWORD exStyle, int id, int l, int t, int w, int h)
    {
        const int s = Scale();
        // For a child window the menu argument carries the control's id, which comes back in
        // WM_COMMAND.
        HWND c = CreateWindowExW(exStyle, kind, Widen(text).c_str(), WS_CHILD | WS_VISIBLE | style, l * s, t * s, w * s,
                                 h * s, hwnd, reinterpret_cast<HMENU>(INT_PTR(id)), Instance(), nullptr);
        // Without this the control would draw in the old system font.
        SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont()), FALSE);
        return c;
    }

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam)
    {
        switch (msg) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            // Enter and Esc come as these two from the dialog keys; our buttons have numbers of their own.
            if (id == IDOK) {
                if (events.enter) events.enter();
            } else if (id == IDCANCEL) {
                if (events.escape) events.escape();
            } else if (HIWORD(wParam) == BN_CLICKED && lParam && events.clicked) {
                // BN_CLICKED is 0, as is the high word of a menu command, so lParam, the control's
                // handle, tells the two apart. Edit controls send WM_COMMAND as well, with other
                // codes.
                events.clicked(id);
            }
            return 0;
        }
        case DM_GETDEFID: return 0;   // Enter always reaches us as IDOK; the form knows its default button
        case WM_CTLCOLORSTATIC:
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
            SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNTEXT));
            // The brush belongs to the system and is not to be deleted.
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        case WM_CLOSE:
            // Closing only tells the form. Passing the message on to DefWindowProcW would destroy
            // the window.
            if (events.close) events.close();
            return 0;
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
};

namespace {
LRESULT CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The creation parameter is the Impl from the constructor. Messages that come before this one
    // find no Impl and get the default handling.
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        static_cast<DialogWindow::Impl*>(create->lpCreateParams)->hwnd = hwnd;
    }
    // Cleared before the lookup below, so this last message and anything after it no longer reach
    // the Impl.
    if (msg == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    auto* impl = reinterpret_cast<DialogWindow::Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return impl ? impl->Handle(msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
}

RECT OuterRect(HWND hwnd)
{
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}
}

DialogWindow::DialogWindow(DialogEvents events) : impl_(std::make_unique<Impl>())
{
    RegisterDialogClass();
    // The events are in place before the window is made, because creation already sends messages
    // to Handle.
    impl_->events = std::move(events);
    // The returned handle is not needed, as WM_NCCREATE has stored it. The window starts hidden,
    // and its size here lasts until SetClientSize.
    CreateWindowExW(kDialogExStyle, kDialogClass, L"", kDialogStyle, 0, 0, 100, 100, nullptr, nullptr, Instance(),
                    impl_.get());
}

DialogWindow::~DialogWindow()
{
    // DestroyWindow sends its messages before it returns, while impl_ is still alive, and takes
    // the child controls along.
    if (impl_->hwnd) DestroyWindow(impl_->hwnd);
}

void DialogWindow::SetCaption(const std::string& utf8) { SetWindowTextW(impl_->hwnd, Widen(utf8).c_str()); }

void DialogWindow::SetClientSize(int width, int height)
{
    RECT r{0, 0, width * Scale(), height * Scale()};
    AdjustWindowRectEx(&r, kDialogStyle, FALSE, kDialogExStyle);
    // The adjusted rectangle has a negative left and top, since the frame grows outwards from 0,
    // so the size is the difference of the edges and not right and bottom alone.
    SetWindowPos(impl_->hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int DialogWindow::ClientWidth() const
{
    RECT r{};
    GetClientRect(impl_->hwnd, &r);
    // A client rectangle starts at 0, so its right edge is the width.
    return r.right / Scale();
}

int DialogWindow::ClientHeight() const
{
    RECT r{};
    GetClientRect(impl_->hwnd, &r);
    return r.bottom / Scale();
}

// The division drops the remainder: a left edge at pixel 301 with factor 2 gives 150. MoveTo takes
// pixels, so this value has to be scaled before it goes there.
int DialogWindow::Left() const { return OuterRect(impl_->hwnd).left / Scale(); }
int DialogWindow::Top() const { return OuterRect(impl_->hwnd).top / Scale(); }
int DialogWindow::Width() const { const RECT r = OuterRect(impl_->hwnd); return (r.right - r.left) / Scale(); }
int DialogWindow::Height() const { const RECT r = OuterRect(impl_->hwnd); return (r.bottom - r.top) / Scale(); }

Handle DialogWindow::AddLabel(const std::string& caption, int left, int top, int width, int height)
{
    return impl_->Add(L"STATIC", caption, SS_LEFT, 0, 0, left, top, width, height);
}

Handle DialogWindow::AddEdit(int left, int top, int width, int height)
{
    HWND e = impl_->Add(L"EDIT", {}, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 0, left, top, width, height);
    SendMessageW(e, EM_SETLIMITTEXT, 0, 0);   // no limit but the system's
    return e;
}

Handle DialogWindow::AddButton(const std::string& caption, int button, int left, int top, int width, int height)
{
    // The number comes back through events.clicked. It must not equal IDOK or IDCANCEL, which
    // Handle takes for Enter and Esc.
    return impl_->Add(L"BUTTON", caption, WS_TABSTOP | BS_PUSHBUTTON, 0, button, left, top, width, height);
}

Handle DialogWindow::AddGroup(const std::string& caption, int left, int top, int width, int height)
{
    return impl_->Add(L"BUTTON", caption, BS_GROUPBOX, 0, 0, left, top, width, height);
}

Handle DialogWindow::Hwnd() const { return impl_->hwnd; }

void DialogWindow::MoveTo(int left, int top)
{
    SetWindowPos(impl_->hwnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool DialogWindow::RunModal(Handle owner, Handle first, const std::function<bool()>& running, const std::function<void()>& shown)
{
    HWND hwnd = impl_->hwnd;
    HWND ownerHwnd = static_cast<HWND>(owner);
    // Owned by the game window: above it, and no entry of its own in the taskbar.
    SetWindowLongPtrW(hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(ownerHwnd));
    // Disabling the owner is what makes the dialog modal: it gets no mouse or keyboard input until
    // the loop ends.
    EnableWindow(ownerHwnd, FALSE);
    ShowWindow(hwnd, SW_SHOW);
    SetForegroundWindow(hwnd);
    if (first) SetFocus(static_cast<HWND>(first));
    if (shown) shown();
    bool quit = false;
    WPARAM quitCode = 0;
    MSG msg;
    while (running()) {
        // No window filter, so messages for the thread's other windows, the owner's included, are
        // still handled while the dialog is up.
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // WM_QUIT has been taken off the queue here, so its code is kept and posted again
            // after the clean-up.
            quit = true;
            quitCode = msg.wParam;
            break;
        }
        // Handles Tab, the arrows, Enter and Esc. A message it has taken is already dispatched and
        // must not be dispatched again.
        if (IsWindow(hwnd) && IsDialogMessageW(hwnd, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The owner comes back and takes the activation before the dialog goes: hiding or
    // destroying the active window first lets the system hand the activation to anyone.
    EnableWindow(ownerHwnd, TRUE);
    if (IsWindowVisible(ownerHwnd)) {
        SetForegroundWindow(ownerHwnd);
        SetActiveWindow(ownerHwnd);
        SetFocus(ownerHwnd);
    }
    ShowWindow(hwnd, SW_HIDE);
    if (quit) PostQuitMessage(int(quitCode));   // for the loop outside this one
    // False means the program is quitting, not that the dialog was answered.
    return !quit;
}

void DialogWindow::Hide()
{
    // Only wakes the loop: RunModal hides the window once the owner is active again.
    PostMessageW(impl_->hwnd, WM_NULL, 0, 0);
}

Box OuterOf(Handle window)
{
    // In screen pixels, not divided by Scale(), so the result can be used with MoveTo as it is.
    const RECT r = OuterRect(static_cast<HWND>(window));
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void SetControlText(Handle control, const std::string& utf8) { SetWindowTextW(static_cast<HWND>(control), Widen(utf8).c_str()); }

std::string ControlText(Handle control) { return WindowTextOf(control); }

// Counted in UTF-16 units, like the positions in ControlTextPart, not in UTF-8 bytes.
int ControlTextLength(Handle control) { return GetWindowTextLengthW(static_cast<HWND>(control)); }

std::string ControlTextPart(Handle control, int start, int count)
{
    const std::wstring text = WideWindowTextOf(control);
    const int got = int(text.size());
    if (start < 0 || start >= got || count <= 0) return {};
    // The count is cut at the end of the text: from "hello", start 3 and count 10 give "lo".
    return Narrow(text.data() + start, std::min(count, got - start));
}

void SetLabelMnemonic(Handle label, bool use)
{
    HWND h = static_cast<HWND>(label);
    const LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE);
    SetWindowLongPtrW(h, GWL_STYLE, use ? (style & ~LONG_PTR(SS_NOPREFIX)) : (style | SS_NOPREFIX));
    // A style change alone does not redraw the label.
    InvalidateRect(h, nullptr, TRUE);
}

void SetButtonDefault(Handle button, bool isDefault)
{
    // Changes only the button's look; what Enter does is still decided by the form through
    // events.enter.
    SendMessageW(static_cast<HWND>(button), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void SetEditSelection(Handle edit, int start, int end) { SendMessageW(static_cast<HWND>(edit), EM_SETSEL, WPARAM(start), LPARAM(end)); }

void EditSelection(Handle edit, int& start, int& end)
{
    // The message's return value has just 16 bits for each end, so the full positions are fetched
    // through pointers.
    DWORD s = 0, e = 0;
    SendMessageW(static_cast<HWND>(edit), EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = int(s);
    end = int(e);
}

void FocusControl(Handle control) { SetFocus(static_cast<HWND>(control)); }
bool ControlHasFocus(Handle control) { return GetFocus() == static_cast<HWND>(control); }

}
