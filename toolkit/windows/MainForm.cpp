#include "toolkit/windows/MainFormImpl.h"

#include "toolkit/KeyScanCodes.h"
#include "toolkit/SettingsStore.h"
#include "toolkit/Unloading.h"
#include "toolkit/windows/MenuImpl.h"
#include "toolkit/windows/PictureImpl.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace tk {

namespace {
std::set<MainForm*>& LiveForms()
{
    static std::set<MainForm*> forms;
    return forms;
}
}

void MainForm::Impl::ResizeSurface(int w, int h)
{
    if (w == width && h == height) return;
    std::vector<uint32_t> grown(size_t(std::max(w, 0)) * size_t(std::max(h, 0)));
    const PixelView to{grown.data(), w, h, w};
    SurfaceBackground(to, background.IsNull() ? ConstPixelView{} : background.impl()->View());
    SurfaceCopy(to, ConstPixelView{pixels.data(), width, height, width});   // what was drawn survives a change of size
    pixels = std::move(grown);
    width = w;
    height = h;
    window->SetSurface(pixels.data(), width, height);
}

void MainForm::Impl::Dirty(const DirtyPixels& r)
{
    const int left = std::max(r.left, 0), top = std::max(r.top, 0);
    const int right = std::min(r.left + r.width, width), bottom = std::min(r.top + r.height, height);
    if (right > left && bottom > top) window->Invalidate(left, top, right - left, bottom - top);
}

MainForm::MainForm() : impl_(std::make_unique<Impl>())
{
    native::ui::GameWindowEvents events;
    events.mouse = [this](native::ui::MouseKind kind, int button, int shift, int x, int y) {
        const auto b = int16_t(button), s = int16_t(shift);
        const float tx = float(x * TwipsPerPixel), ty = float(y * TwipsPerPixel);
        switch (kind) {
        case native::ui::MouseKind::Down: Form_MouseDown(b, s, tx, ty); break;
        case native::ui::MouseKind::Move: Form_MouseMove(b, s, tx, ty); break;
        case native::ui::MouseKind::Up: Form_MouseUp(b, s, tx, ty); break;
        }
    };
    events.command = [](int command) {
        if (MenuItem* item = MenuItemOfCommand(command)) item->Click();
    };
    events.close = [this] { Unload(); };
    events.sessionEnd = [this] { Unload(); };
    events.resized = [this](int w, int h) { impl_->ResizeSurface(w, h); };
    events.key = [this](bool down, int scanCode, bool extended, bool repeated, int shift) {
        const Key key = KeyOfScanCode(scanCode, extended);
        if (key == Key::None) return;
        const int16_t s = (shift & 1) ? vbShiftMask : 0;
        if (!down) {
            Form_KeyUp(key, s);   // whatever is held with it, so that no press stays down
        } else if (!(shift & 6)) {
            Form_KeyDown(key, s, repeated);   // keys with Ctrl or Alt are not the board's
        }
    };
    events.keysLost = [this] { Form_KeysLost(); };
    events.caption = [this](int width, bool active, native::ui::CaptionBar& bar) {
        return impl_->PaintCaption(width, active, bar);
    };
    impl_->window = std::make_unique<native::ui::GameWindow>(std::move(events));
    impl_->askedWidth = impl_->window->OuterWidth();
    impl_->askedHeight = impl_->window->OuterHeight();
    impl_->ResizeSurface(impl_->window->ClientWidth(), impl_->window->ClientHeight());
    LiveForms().insert(this);
}

MainForm::~MainForm()
{
    LiveForms().erase(this);
    impl_->window.reset();
}

void UnloadAllForms()
{
    const std::set<MainForm*> forms = LiveForms();
    for (MainForm* f : forms) f->Unload();
}

void MainForm::Load()
{
    if (impl_->loaded) return;
    impl_->loaded = true;
    Form_Load();
}

void MainForm::Show()
{
    Load();
    impl_->window->Show();
}

void MainForm::Unload()
{
    if (!RunUnload(impl_->loaded, impl_->unloading, [this](int16_t& cancel) { Form_Unload(cancel); })) return;
    FlushSettings();
    native::ui::GameFinished();
    impl_->window->Hide();
    native::ui::Quit(0);   // unloading the main window ends the program
}

bool MainForm::Loaded() const { return impl_->loaded; }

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

void MainForm::SetPicture(const Picture& background) { impl_->background = background; }

Menu& MainForm::AddMenu(const std::string& caption)
{
    impl_->menus.push_back(std::unique_ptr<Menu>(new Menu(caption)));
    Menu& menu = *impl_->menus.back();
    const bool first = !impl_->menuBar;
    if (first) impl_->menuBar = native::ui::CreateMenuBar();
    native::ui::AppendPopup(impl_->menuBar, menu.impl()->popup, caption);
    impl_->window->SetMenuBar(impl_->menuBar);
    impl_->window->SetOuterSize(impl_->askedWidth, impl_->askedHeight);
    return menu;
}

void MainForm::SetWidth(double twips)
{
    impl_->askedWidth = std::max(1, Pixels(twips));
    impl_->window->SetOuterSize(impl_->askedWidth, impl_->askedHeight);
}

void MainForm::SetHeight(double twips)
{
    impl_->askedHeight = std::max(1, Pixels(twips));
    impl_->window->SetOuterSize(impl_->askedWidth, impl_->askedHeight);
}

int32_t MainForm::Width() const { return impl_->window->OuterWidth() * TwipsPerPixel; }
int32_t MainForm::Height() const { return impl_->window->OuterHeight() * TwipsPerPixel; }
void MainForm::Move(double left, double top) { impl_->window->Move(Pixels(left), Pixels(top)); }
int32_t MainForm::Left() const { return impl_->window->Left() * TwipsPerPixel; }
int32_t MainForm::Top() const { return impl_->window->Top() * TwipsPerPixel; }
int32_t MainForm::ScaleWidth() const { return impl_->width * TwipsPerPixel; }
int32_t MainForm::ScaleHeight() const { return impl_->height * TwipsPerPixel; }

void MainForm::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour)
{
    impl_->Dirty(SurfaceLine(impl_->View(), x1, y1, x2, y2, colour));
}

void MainForm::LineBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour)
{
    impl_->Dirty(SurfaceBox(impl_->View(), x1, y1, x2, y2, colour));
}

void MainForm::PaintPicture(const Picture& picture, int32_t x, int32_t y, int32_t sourceY, int32_t sourceHeight)
{
    if (picture.IsNull() || picture.impl()->pixels.empty()) return;
    impl_->Dirty(SurfacePicture(impl_->View(), picture.impl()->View(), x, y, sourceY, sourceHeight));
}

void MainForm::Cls()
{
    SurfaceBackground(impl_->View(), impl_->background.IsNull() ? ConstPixelView{} : impl_->background.impl()->View());
    impl_->Dirty(DirtyPixels{0, 0, impl_->width, impl_->height});
}

Colour MainForm::Point(int32_t x, int32_t y) const
{
    return SurfacePoint(ConstPixelView{impl_->pixels.data(), impl_->width, impl_->height, impl_->width}, x, y);
}

void MainForm::ShowFocusFrame(int32_t left, int32_t top, int32_t width, int32_t height)
{
    impl_->window->SetFocusFrame(left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel);
}

void MainForm::HideFocusFrame() { impl_->window->SetFocusFrame(0, 0, 0, 0); }

void MainForm::SetCaptionPainter(CaptionPainter painter)
{
    impl_->captionPainter = painter;
    impl_->window->RepaintFrame();
}

int32_t ScreenWidth() { return native::ui::ScreenWidth() * TwipsPerPixel; }
int32_t ScreenHeight() { return native::ui::ScreenHeight() * TwipsPerPixel; }

}
