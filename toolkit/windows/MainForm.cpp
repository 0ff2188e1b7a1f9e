/*
 * Runs the game's main window over a native one. Drawing calls change a retained pixel surface and
 * then invalidate the rectangle they touched, and the native window shows that surface. Events
 * come the other way, through callbacks set in the constructor, which turn them into the form's
 * handlers, menu clicks and key codes. The surface follows the client size, so each real change of
 * size replaces the buffer and hands the window its new address.
 */
#include "toolkit/windows/MainFormImpl.h"

#include "toolkit/shared/AccessKeys.h"
#include "toolkit/shared/FocusDots.h"
#include "toolkit/shared/KeyScanCodes.h"
#include "toolkit/windows/MenuImpl.h"
#include "toolkit/windows/PictureImpl.h"

#include <algorithm>

namespace tk {

namespace {
void PaintBackground(PixelView to, const Picture& background)
{
    tk::PaintBackground(to, background.IsNull() ? nullptr : background.impl());
}
}

void MainForm::Impl::ResizeSurface(int w, int h)
{
    // An unchanged size keeps the buffer and its address. Otherwise the background is painted
    // first and the old pixels go over it: growing from 300 to 400 wide leaves background in the
    // 100 new columns.
    if (w == width && h == height) return;
    std::vector<uint32_t> grown(size_t(std::max(w, 0)) * size_t(std::max(h, 0)));
    const PixelView to{grown.data(), w, h, w};
    PaintBackground(to, background);
    SurfaceCopy(to, ConstPixelView{pixels.data(), width, height, width});   // what was drawn survives a change of size
    pixels = std::move(grown);
    width = w;
    height = h;
    // The window has to be given the new address, since the move above released the old buffer.
    window->SetSurface(pixels.data(), width, height);
}

Key MainForm::Impl::KeyOf(bool down, int scanCode, bool extended, char32_t typed)
{
    // The main block's codes name a place, whatever it types. Past it, the system names no place
    // (a layout it does not know gives such keys codes of their own): what the press typed
    // tells, and its release is the same key.
    if (scanCode > 0 && scanCode <= 0x58) return KeyOfScanCode(scanCode, extended);
    // The extended flag becomes bit 8, so 0x59 and its extended twin, 0x159, are held as separate
    // keys.
    const int code = scanCode | (extended ? 0x100 : 0);
    if (!down) {
        const auto held = keysByCharacter.find(code);
        // A release with no recorded press is ignored. One that matches is taken out of the map,
        // so the next press is judged afresh by what it types.
        if (held == keysByCharacter.end()) return Key::None;
        const Key key = held->second;
        keysByCharacter.erase(held);
        return key;
    }
    const Key key = KeyOfCharacter(typed);
    if (key != Key::None) keysByCharacter[code] = key;
    return key;
}

void MainForm::Impl::Dirty(const DirtyPixels& r)
{
    // Clips to the surface: a change at left -5 with width 20 invalidates columns 0 to 14. One
    // that lies wholly outside invalidates nothing.
    const int left = std::max(r.left, 0), top = std::max(r.top, 0);
    const int right = std::min(r.left + r.width, width), bottom = std::min(r.top + r.height, height);
    if (right > left && bottom > top) window->Invalidate(left, top, right - left, bottom - top);
}

MainForm::MainForm(Environment& env) : env_(env), impl_(std::make_unique<Impl>())
{
    native::ui::GameWindowEvents events;
    events.mouse = [this](native::ui::MouseKind kind, int button, int shift, int x, int y) {
        const auto b = int16_t(button), s = int16_t(shift);
        switch (kind) {
        case native::ui::MouseKind::Down: Form_MouseDown(b, s, x, y); break;
        case native::ui::MouseKind::Move: Form_MouseMove(b, s, x, y); break;
        case native::ui::MouseKind::Up: Form_MouseUp(b, s, x, y); break;
        }
    };
    events.command = [](int command) {
        // Menu choices and shortcuts arrive as the same command number; one whose item is gone
        // finds null and does nothing.
        if (MenuItem* item = MenuItemOfCommand(command)) item->Click();
    };
    events.close = [this] { Unload(); };
    // The system may end the process as soon as this returns: no waiting for an open dialog's
    // Show to return, but the dialog closes first, so that what it holds is stored.
    events.sessionEnd = [this] { UnloadNowAfterDialog(); };
    events.resized = [this](int w, int h) { impl_->ResizeSurface(w, h); };
    events.key = [this](bool down, int scanCode, bool extended, bool repeated, int shift, char32_t typed) {
        const Key key = impl_->KeyOf(down, scanCode, extended, typed);
        if (key == Key::None) return;
        // Bit 1 is Shift, and the mask 6 below covers Ctrl and Alt.
        const int16_t s = (shift & 1) ? vbShiftMask : 0;
        if (!down) {
            Form_KeyUp(key, s);   // whatever is held with it, so that no press stays down
        } else if (!(shift & 6)) {
            Form_KeyDown(key, s, repeated);   // keys with Ctrl or Alt are not the board's
        }
    };
    events.keysLost = [this] { Form_KeysLost(); };
    events.menuKey = CaptionAtKey;
    events.caption = [this](int width, bool active, native::ui::CaptionBar& bar) {
        return impl_->PaintCaption(width, active, env_.captionLook, bar);
    };
    impl_->window = std::make_unique<native::ui::GameWindow>(std::move(events));
    // Gives the surface its first size, taken from the client area the window was made with.
    impl_->ResizeSurface(impl_->window->ClientWidth(), impl_->window->ClientHeight());
}

MainForm::~MainForm()
{
    // The window is the first member of Impl and would by default be destroyed last, after the
    // pixels and menus. Resetting it here ends it while those, and the form its callbacks capture,
    // still exist.
    impl_->window.reset();
}

void MainForm::PutOnScreen() { impl_->window->Show(); }

void MainForm::CloseAndQuit()
{
    native::ui::GameFinished();
    impl_->window->Hide();
    native::ui::Quit(0);
}

void MainForm::UnloadLater() { impl_->window->CloseLater(); }

void MainForm::SetCaption(const std::string& caption)
{
    impl_->caption = caption;
    impl_->window->SetCaption(caption);
}

const std::string& MainForm::Caption() const { return impl_->caption; }

void MainForm::SetIcon(const Picture& icon)
{
    impl_->icon = icon;
    impl_->window->SetIcons(icon.IsNull() ? nullptr : icon.impl()->bigIcon, icon.IsNull() ? nullptr : icon.impl()->smallIcon);
}

const Picture& MainForm::Icon() const { return impl_->icon; }

// Nothing is repainted here: the new background shows after the next Cls, or where a change of
// size uncovers it.
void MainForm::SetPicture(const Picture& background) { impl_->background = background; }

Menu& MainForm::AddMenu(const std::string& caption)
{
    // Each menu is held by pointer, so the reference returned stays valid when more menus are
    // added.
    impl_->menus.push_back(std::unique_ptr<Menu>(new Menu(caption)));
    Menu& menu = *impl_->menus.back();
    const bool first = !impl_->menuBar;
    if (first) impl_->menuBar = native::ui::CreateMenuBar();
    native::ui::AppendPopup(impl_->menuBar, menu.impl()->popup, caption);
    impl_->window->SetMenuBar(impl_->menuBar);
    // A menu bar takes its height from the client area, and more menus can wrap it onto another
    // row, so the size the game asked for is applied again. A width of -1 means none has been
    // asked for yet.
    if (impl_->askedWidth >= 0) impl_->window->SetClientSize(impl_->askedWidth, impl_->askedHeight);
    return menu;
}

void MainForm::SetClientSize(int width, int height)
{
    // The request is kept for AddMenu to repeat; negative sizes become 0.
    impl_->askedWidth = std::max(0, width);
    impl_->askedHeight = std::max(0, height);
    impl_->window->SetClientSize(impl_->askedWidth, impl_->askedHeight);
}

int MainForm::ClientWidth() const { return impl_->width; }
int MainForm::ClientHeight() const { return impl_->height; }
int MainForm::Width() const { return impl_->window->OuterWidth(); }
int MainForm::Height() const { return impl_->window->OuterHeight(); }
void MainForm::Move(int left, int top) { impl_->window->Move(left, top); }
int MainForm::Left() const { return impl_->window->Left(); }
int MainForm::Top() const { return impl_->window->Top(); }

void MainForm::Line(int x1, int y1, int x2, int y2, Colour colour)
{
    impl_->Dirty(SurfaceLine(impl_->View(), x1, y1, x2, y2, colour));
}

void MainForm::LineBox(int x1, int y1, int x2, int y2, Colour colour)
{
    impl_->Dirty(SurfaceBox(impl_->View(), x1, y1, x2, y2, colour));
}

void MainForm::PaintPicture(const Picture& picture, int x, int y, int sourceY, int rows)
{
    // A picture without decoded pixels, such as an icon, draws nothing.
    if (picture.IsNull() || picture.impl()->pixels.empty()) return;
    impl_->Dirty(SurfacePicture(impl_->View(), picture.impl()->View(), x, y, sourceY, rows));
}

void MainForm::Cls()
{
    PaintBackground(impl_->View(), impl_->background);
    impl_->Dirty(DirtyPixels{0, 0, impl_->width, impl_->height});
}

Colour MainForm::Point(int x, int y) const
{
    // Reads the retained surface, not the screen, so other windows and the focus frame do not
    // affect the answer.
    return SurfacePoint(ConstPixelView{impl_->pixels.data(), impl_->width, impl_->height, impl_->width}, x, y);
}

void MainForm::ShowFocusFrame(int left, int top, int width, int height)
{
    // The dots go to the window and not into the surface, so hiding the frame needs no redrawing
    // of the pixels under it.
    std::vector<native::ui::GameWindow::FocusDot> dots;
    WalkFocusDots(left, top, left + width, top + height,
                  [&](int x, int y, bool black) { dots.push_back({x, y, black}); });
    impl_->window->SetFocusFrame(left, top, width, height, std::move(dots));
}

void MainForm::HideFocusFrame() { impl_->window->SetFocusFrame(0, 0, 0, 0, {}); }

void MainForm::SetCaptionPainter(CaptionPainter painter)
{
    impl_->captionPainter = painter;
    impl_->window->RepaintFrame();
}

int ScreenWidth() { return native::ui::ScreenWidth(); }
int ScreenHeight() { return native::ui::ScreenHeight(); }

}
