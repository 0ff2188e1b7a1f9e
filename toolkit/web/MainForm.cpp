/*
 * Keeps the window as two pixel buffers, the client drawing and the frame around it, and turns the
 * page's events into calls on the form. Drawing calls change a buffer and ask the page for a new
 * picture through Invalidate; Present then lays frame, drawing, picture boxes, focus dots and an
 * open menu together in a fresh copy. Pointer and Key offer input to the menu bar first, then to
 * the caption or the shortcuts, and last to the form. Once the window has ended, or while a dialog
 * is up, both drop what comes in.
 */
#include "toolkit/web/MainFormImpl.h"

#include "toolkit/shared/FocusDots.h"
#include "toolkit/web/FramePainting.h"
#include "toolkit/web/PageCalls.h"
#include "toolkit/web/PageKeys.h"
#include "toolkit/web/PictureImpl.h"

#include <emscripten/eventloop.h>

#include <algorithm>

namespace tk {

using web::kClientTop;
using web::kFrame;

void MainForm::Impl::Resize(int clientW, int clientH)
{
    clientW = std::max(clientW, 0);
    clientH = std::max(clientH, 0);
    std::vector<uint32_t> grown(size_t(clientW) * size_t(clientH));
    const PixelView to{grown.data(), clientW, clientH, clientW};
    PaintBackground(to, background.IsNull() ? nullptr : background.impl());
    SurfaceCopy(to, ConstPixelView{surface.data(), clientWidth, clientHeight, clientWidth});   // the drawing survives
    // The old buffer and its size may go only now, since the copy above reads both. A part that is
    // new shows the background, and a part cut off is lost.
    surface = std::move(grown);
    clientWidth = clientW;
    clientHeight = clientH;
    width = clientW + 2 * kFrame;
    height = clientH + kClientTop + kFrame;
    frame.assign(size_t(width) * size_t(height), 0xFF000000u);
    PaintFrame();
}

void MainForm::Impl::PaintFrame()
{
    if (width == 0 || !onPage) return;   // painted whole when it comes onto the page
    const Picture::Impl* i = icon.IsNull() ? nullptr : icon.impl();
    web::SmallIcon small;
    if (i && !i->small.empty()) {
        small.colour = {i->small.data(), 16, 16, 16};
        if (!i->smallMask.empty()) small.mask = {i->smallMask.data(), 16, 16, 16};
    }
    web::PaintFrame(Frame(), active, small, heldButton);
    if (captionPainter) {
        // A fresh caption surface holds black, as the desktop's does.
        std::vector<uint32_t> bar(size_t(width) * kCaptionSurfaceHeight, 0xFF000000u);
        // The painter draws on a strip of its own, as wide as the window, and only the rectangle
        // it reports as copied reaches the frame. The rest of the caption keeps what was painted
        // before.
        Canvas canvas(PixelView{bar.data(), width, kCaptionSurfaceHeight, width}, crispText);
        const Environment& env = form.Env();
        const SystemLook look = env.captionLook ? env.captionLook() : web::CaptionLook();
        const CaptionPainted painted = captionPainter(canvas, width, active, look, i ? i->View() : ConstPixelView{}, caption);
        const Rect& c = painted.copied;
        for (int y = std::max(c.top, 0); y < std::min({c.bottom, kCaptionSurfaceHeight, height}); ++y)
            for (int x = std::max(c.left, 0); x < std::min(c.right, width); ++x)
                frame[size_t(y) * size_t(width) + size_t(x)] = bar[size_t(y) * size_t(width) + size_t(x)];
    } else {
        const Rect bar = web::CaptionBar(width);
        // With an icon the text starts 21 pixels into the bar: the icon takes 2 to 17, and three
        // pixels stay free.
        const int textLeft = bar.left + 2 + (i ? 19 : 0);
        const int textRight = web::CaptionButtonRect(width, web::CaptionButton::Minimise).left - 3;
        crispText.DrawText(Frame(), {textLeft, bar.top, textRight, bar.bottom}, web::CaptionFont(),
                           active ? web::kCaptionText : web::kInactiveCaptionText, caption);
    }
    menuBar.PaintBar(Frame(), smoothText);
    Invalidate();
}

// Asks for a Present rather than calling it, so a drawing call costs no composing of its own.
// Nothing is asked before the window is on the page or after it has ended.
void MainForm::Impl::Invalidate()
{
    if (onPage && !ended) zk_window_want_present();
}

namespace {
// 0xAARRGGBB to the bytes R, G, B, 255 in memory (wasm is little-endian).
void ToPageBytes(const uint32_t* from, size_t count, uint32_t* to)
{
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = from[i];
        // Red and blue change places and alpha is set full: 0x00112233 becomes 0xFF332211, which
        // lies in memory as 11 22 33 FF.
        to[i] = 0xFF000000u | (p & 0xFF) << 16 | (p & 0xFF00) | (p >> 16 & 0xFF);
    }
}

void Dots(PixelView to, const Rect& f)
{
    WalkFocusDots(f.left, f.top, f.right, f.bottom, [&](int x, int y, bool black) {
        if (to.Valid(x, y)) to.Row(y)[x] = black ? 0xFF000000u : 0xFFFFFFFFu;
    });
}
}

// Everything is put together on a copy, so boxes, focus dots and popups never enter the frame or
// the drawing. To take one away it is enough to leave it out next time.
void MainForm::Impl::Present()
{
    if (width == 0 || ended) return;
    std::vector<uint32_t> composed = frame;
    const PixelView window{composed.data(), width, height, width};
    // A view into the window's copy, offset to the client's corner but with the window's stride,
    // so that its rows fall on the right lines.
    const PixelView client{composed.data() + kClientTop * width + kFrame, clientWidth, clientHeight, width};
    for (int y = 0; y < clientHeight; ++y)
        std::copy_n(surface.data() + size_t(y) * size_t(clientWidth), clientWidth, client.Row(y));
    // Boxes are laid over the drawing in list order, so a later one covers an earlier one where
    // they overlap.
    for (const web::BoxOnPage* box : boxes) {
        if (!box->visible || box->picture.IsNull()) continue;
        const ConstPixelView p = box->picture.impl()->View();
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (client.Valid(box->left + x, box->top + y)) client.Row(box->top + y)[box->left + x] = p.Row(y)[x];
    }
    if (!focusFrame.Empty()) Dots(client, focusFrame);
    // A popup wider or taller than the window goes on past its edge, as a desktop's does, on a
    // canvas of its own over the window; one that fits is in the window's pixels.
    const Rect popup = menuBar.OpenPopup(smoothText);
    const bool past = popup.right > width || popup.bottom > height;
    if (!past) menuBar.PaintPopup(window, smoothText);
    // The page's buffer is kept from frame to frame and made anew only when the number of pixels
    // changes. It needs no clearing, because the conversion below writes each pixel.
    if (shownSize != composed.size()) {
        shown.reset(new uint32_t[composed.size()]);
        shownSize = composed.size();
    }
    ToPageBytes(composed.data(), composed.size(), shown.get());
    zk_window_present(reinterpret_cast<uint8_t*>(shown.get()), width, height);
    if (past) {
        PresentPopupPast(popup);
    } else if (popupOut) {
        // The popup has closed or fits again, so the extra canvas is taken away; the flag keeps
        // this to one call.
        zk_window_popup(nullptr, 0, 0, 0, 0);
        popupOut = false;
    }
}

void MainForm::Impl::PresentPopupPast(const Rect& popup)
{
    // Painted at the window's coordinates, into pixels that reach as far as the popup does (it
    // fills its whole rectangle).
    const int reachX = popup.right, reachY = popup.bottom;
    std::vector<uint32_t> reach(size_t(reachX) * size_t(reachY));
    menuBar.PaintPopup({reach.data(), reachX, reachY, reachX}, smoothText);
    const int w = popup.right - popup.left, h = popup.bottom - popup.top;
    std::vector<uint32_t> bytes(size_t(w) * size_t(h));
    // Cuts the popup out of the larger buffer row by row. One from 100 to 260 across and 40 to 300
    // down is painted into 260 x 300 pixels and sent as 160 x 260.
    for (int y = 0; y < h; ++y)
        ToPageBytes(&reach[size_t(popup.top + y) * reachX + popup.left], w, &bytes[size_t(y) * w]);
    zk_window_popup(reinterpret_cast<const uint8_t*>(bytes.data()), popup.left, popup.top, w, h);
    popupOut = true;
}

// Takes client coordinates. A hidden box, or one without a picture, does not count, and the right
// and bottom edges lie outside.
bool MainForm::Impl::InBox(int x, int y) const
{
    for (const web::BoxOnPage* box : boxes)
        if (box->visible && !box->picture.IsNull() && x >= box->left && y >= box->top &&
            x < box->left + box->picture.Width() && y < box->top + box->picture.Height())
            return true;
    return false;
}

void MainForm::Impl::Chosen(MenuItem* item)
{
    // The menu bar may use up an event without an item being chosen; the pointer is null then.
    if (item) item->Click();
}

// pressedButton is where the press began and stays until the release; heldButton is what is drawn
// sunk. Sliding off Close raises it, sliding back sinks it again, and a release while it is raised
// does nothing.
void MainForm::Impl::CaptionMouse(int kind, int x, int y)
{
    using web::CaptionButton;
    const CaptionButton at = web::CaptionButtonAt(width, x, y);
    if (kind == 0) {
        pressedButton = heldButton = at == CaptionButton::Maximise ? CaptionButton::None : at;   // it is disabled
    } else if (kind == 1) {
        heldButton = at == pressedButton ? pressedButton : CaptionButton::None;
    } else {
        const CaptionButton clicked = heldButton;
        pressedButton = heldButton = CaptionButton::None;
        // The button is drawn up before the unload, which may be cancelled and leave the window
        // standing.
        PaintFrame();
        // A page cannot be minimised; the close button ends the game as on the desktop.
        if (clicked == CaptionButton::Close) form.Unload();
        return;
    }
    PaintFrame();
}

namespace {
// The page numbers the button that changed 0 for left, 1 for middle and 2 for right; others reach
// the form as 0.
int16_t FormButton(int domButton)
{
    switch (domButton) {
    case 0: return vbLeftButton;
    case 1: return vbMiddleButton;
    case 2: return vbRightButton;
    default: return 0;
    }
}
}

void MainForm::Impl::ClientMouse(int kind, int16_t button, int16_t shift, int x, int y)
{
    switch (kind) {
    case 0: form.Form_MouseDown(button, shift, x, y); break;
    case 1: form.Form_MouseMove(button, shift, x, y); break;
    default: form.Form_MouseUp(button, shift, x, y); break;
    }
}

// Takes window coordinates; cx and cy are the same point in the client area. A press that began
// there keeps the mouse: until the last button is up, moves and releases go to the form even from
// outside, with coordinates that may be negative or too large.
void MainForm::Impl::Pointer(int kind, int button, int buttons, int shift, int x, int y)
{
    if (ended || dialogs) return;
    const bool inClient = x >= kFrame && y >= kClientTop && x < kFrame + clientWidth && y < kClientTop + clientHeight;
    const int cx = x - kFrame, cy = y - kClientTop;
    const auto s = int16_t(shift);
    MenuItem* chosen = nullptr;
    if (kind == 0) {
        if (menuBar.MouseDown(x, y, smoothText)) return PaintFrame();
        // A press in the caption strip stops here, and only the left button does anything. With a
        // client press still going on, a further button goes to the form instead.
        if (!clientPress && pressedButton == web::CaptionButton::None && y >= web::kCaptionTop && y < web::kMenuTop) {
            if (button == 0) CaptionMouse(kind, x, y);
            return;
        }
        if (!inClient && !clientPress) return;
        if (!clientPress && InBox(cx, cy)) return;   // a picture box keeps its presses
        clientPress = true;
        return ClientMouse(kind, FormButton(button), s, cx, cy);
    }
    if (kind == 1) {
        if (menuBar.MouseMove(x, y, smoothText)) return Invalidate();
        if (pressedButton != web::CaptionButton::None) return CaptionMouse(kind, x, y);
        // The browser's mask of held buttons has 1 for left, 2 for right and 4 for middle, the
        // same as Visual Basic's, so it needs no FormButton. The 7 drops further buttons.
        if (clientPress || (inClient && !InBox(cx, cy))) ClientMouse(kind, int16_t(buttons & 7), s, cx, cy);
        return;
    }
    if (menuBar.MouseUp(x, y, smoothText, chosen)) {
        // The frame is painted before the item runs, since a click may open a dialog and not come
        // back for a while.
        PaintFrame();
        return Chosen(chosen);
    }
    if (pressedButton != web::CaptionButton::None) return CaptionMouse(kind, x, y);
    if (!clientPress) return;
    // With left and right both down, letting go of left leaves 2 in the mask and the press goes
    // on; only the last release ends it.
    if ((buttons & 7) == 0) clientPress = false;
    ClientMouse(kind, FormButton(button), s, cx, cy);
}

// Returns whether the key was used. A press is tried as a menu key, then as a function-key
// shortcut, then as a key of the board; a release skips the shortcuts.
bool MainForm::Impl::Key(bool down, const std::string& code, const std::string& typed, int shift, bool ctrl, bool alt,
                         bool repeated)
{
    if (ended || dialogs) return false;
    const int16_t s = shift ? vbShiftMask : 0;
    if (!down) {
        if (menuBar.KeyUp(code)) {
            PaintFrame();
            return true;
        }
        const tk::Key key = web::BoardKeyOfCode(code);
        if (key == tk::Key::None) return false;
        form.Form_KeyUp(key, s);   // whatever is held with it, so that no press stays down
        return true;
    }
    MenuItem* chosen = nullptr;
    if (menuBar.KeyDown(code, typed, alt, ctrl, shift != 0, chosen)) {
        PaintFrame();
        Chosen(chosen);
        return true;
    }
    // The browser's codes for function keys start with F, as in F2, while the letter F is KeyF and
    // does not match. A function key without a menu item goes on to the board keys.
    if (!alt && !ctrl && !shift && code.size() >= 2 && code[0] == 'F') {
        if (MenuItem* item = menuBar.Shortcut(code)) {
            item->Click();
            return true;
        }
    }
    const tk::Key key = web::BoardKeyOfCode(code);
    if (key == tk::Key::None || ctrl || alt) return false;   // keys with Ctrl or Alt are not the board's
    form.Form_KeyDown(key, s, repeated);
    return true;
}

void MainForm::Impl::Focus(bool nowActive)
{
    // A repeated report changes nothing, so the form is told of lost keys once for each loss of
    // focus.
    if (nowActive == active) return;
    active = nowActive;
    if (!active) {
        menuBar.Close();
        // Keys let go while another window has the focus are not reported here, so the form is
        // told to forget them.
        form.Form_KeysLost();
    }
    PaintFrame();
}

void MainForm::Impl::PageHidden()
{
    // The page may never come back: the store is written now, as at the end of a game, an open
    // dialog or not.
    if (!ended) form.UnloadNow();
}

MainForm::MainForm(Environment& env) : env_(env), impl_(std::make_unique<Impl>(*this)) {}

MainForm::~MainForm() = default;

void MainForm::PutOnScreen()
{
    if (impl_->onPage) return;
    // Must come before PaintFrame, which does nothing while the window is off the page. The focus
    // is asked for next, so that the first frame has the right caption colour.
    impl_->onPage = true;
    impl_->active = zk_window_active() != 0;
    zk_window_attach(impl_.get());
    impl_->PaintFrame();
    impl_->Present();   // the first frame at once, not a frame later
}

void MainForm::CloseAndQuit()
{
    // From here on Present, Invalidate and the input handlers return at once, so nothing more is
    // drawn or passed to the form.
    impl_->ended = true;
    impl_->menuBar.Close();
    zk_session_ended();
}

void MainForm::UnloadLater()
{
    // A timeout of zero runs from the page's event loop, after the calls now under way have
    // returned. The form is passed as a bare pointer and must still exist by then.
    emscripten_set_timeout([](void* form) { static_cast<MainForm*>(form)->Unload(); }, 0, this);
}

void MainForm::SetCaption(const std::string& caption)
{
    impl_->caption = caption;
    impl_->PaintFrame();
}

const std::string& MainForm::Caption() const { return impl_->caption; }

void MainForm::SetIcon(const Picture& icon)
{
    impl_->icon = icon;
    impl_->PaintFrame();
}

const Picture& MainForm::Icon() const { return impl_->icon; }

// Changes nothing on the screen by itself: the new background appears with the next Cls, or where
// Resize adds room.
void MainForm::SetPicture(const Picture& background) { impl_->background = background; }

Menu& MainForm::AddMenu(const std::string& caption)
{
    // The menu has its own allocation, so the reference handed out and the one the menu bar was
    // given stay good when the list grows.
    impl_->menus.push_back(std::unique_ptr<Menu>(new Menu(caption)));
    impl_->menuBar.Add(*impl_->menus.back());
    impl_->PaintFrame();
    return *impl_->menus.back();
}

void MainForm::SetCaptionPainter(CaptionPainter painter)
{
    impl_->captionPainter = painter;
    impl_->PaintFrame();
}

void MainForm::SetClientSize(int width, int height) { impl_->Resize(width, height); }
int MainForm::ClientWidth() const { return impl_->clientWidth; }
int MainForm::ClientHeight() const { return impl_->clientHeight; }
int MainForm::Width() const { return impl_->width; }
int MainForm::Height() const { return impl_->height; }

// The page keeps the window in its middle; the place is remembered for the dialogs.
void MainForm::Move(int left, int top)
{
    impl_->left = left;
    impl_->top = top;
}

int MainForm::Left() const { return impl_->left; }
int MainForm::Top() const { return impl_->top; }

void MainForm::Line(int x1, int y1, int x2, int y2, Colour colour)
{
    SurfaceLine(impl_->Surface(), x1, y1, x2, y2, colour);
    impl_->Invalidate();
}

void MainForm::LineBox(int x1, int y1, int x2, int y2, Colour colour)
{
    SurfaceBox(impl_->Surface(), x1, y1, x2, y2, colour);
    impl_->Invalidate();
}

void MainForm::PaintPicture(const Picture& picture, int x, int y, int sourceY, int rows)
{
    if (picture.IsNull()) return;
    SurfacePicture(impl_->Surface(), picture.impl()->View(), x, y, sourceY, rows);
    impl_->Invalidate();
}

void MainForm::Cls()
{
    PaintBackground(impl_->Surface(), impl_->background.IsNull() ? nullptr : impl_->background.impl());
    impl_->Invalidate();
}

Colour MainForm::Point(int x, int y) const
{
    // Reads the drawing alone: picture boxes, focus dots and an open menu are not in it.
    return SurfacePoint(ConstPixelView{impl_->surface.data(), impl_->clientWidth, impl_->clientHeight, impl_->clientWidth}, x, y);
}

void MainForm::ShowFocusFrame(int left, int top, int width, int height)
{
    // Kept as edges, not as a size, and drawn only in Present, so hiding the frame needs no repair
    // of the drawing beneath.
    impl_->focusFrame = {left, top, left + width, top + height};
    impl_->Invalidate();
}

void MainForm::HideFocusFrame()
{
    impl_->focusFrame = {};
    impl_->Invalidate();
}

int ScreenWidth() { return zk_screen_width(); }
int ScreenHeight() { return zk_screen_height(); }

}
