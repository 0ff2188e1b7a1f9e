#include "toolkit/qt/Colours.h"
#include "toolkit/qt/MainFormImpl.h"
#include "toolkit/qt/MenuImpl.h"
#include "toolkit/qt/PictureImpl.h"
#include "toolkit/SettingsStore.h"
#include "toolkit/Unloading.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <set>

namespace tk {

namespace {
std::set<MainForm*>& LiveForms()
{
    static std::set<MainForm*> forms;
    return forms;
}

}

MainForm::MainForm() : impl_(std::make_unique<Impl>())
{
    impl_->frame = new FrameWidget(*this);
    LiveForms().insert(this);
}

MainForm::~MainForm()
{
    LiveForms().erase(this);
    delete impl_->frame;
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
    WatchFirstFrame(*impl_->frame);
    impl_->frame->show();
}

void MainForm::Unload()
{
    if (!RunUnload(impl_->loaded, impl_->unloading, [this](int16_t& cancel) { Form_Unload(cancel); })) return;
    FlushSettings();
    impl_->frame->hide();
    QCoreApplication::quit();   // unloading the main window ends the program
}

bool MainForm::Loaded() const { return impl_->loaded; }

void MainForm::SetCaption(const std::string& caption)
{
    impl_->caption = caption;
    impl_->frame->caption = QString::fromStdString(caption);
    impl_->frame->setWindowTitle(impl_->frame->caption);
    impl_->frame->PaintWholeFrame();
}

const std::string& MainForm::Caption() const { return impl_->caption; }

void MainForm::SetIcon(const Picture& icon)
{
    impl_->icon = icon;
    if (icon.IsNull()) {
        impl_->frame->icon16 = QImage();
        impl_->frame->setWindowIcon(QIcon());
    } else {
        impl_->frame->icon16 = icon.impl()->icon.pixmap(QSize(16, 16), 1.0).toImage();   // the small picture itself, at any scale
        impl_->frame->setWindowIcon(icon.impl()->icon);
    }
    impl_->frame->PaintWholeFrame();
}

const Picture& MainForm::Icon() const { return impl_->icon; }

void MainForm::SetPicture(const Picture& background)
{
    impl_->background = background;
    impl_->frame->client->background = background;
}

Menu& MainForm::AddMenu(const std::string& caption)
{
    impl_->menus.push_back(std::unique_ptr<Menu>(new Menu(caption)));
    Menu& menu = *impl_->menus.back();
    menu.impl()->menu->setParent(impl_->frame->menuBar, menu.impl()->menu->windowFlags());
    menu.impl()->menu->setPalette(ClassicPalette());
    impl_->frame->menuBar->addMenu(menu.impl()->menu);
    impl_->frame->MenusChanged();
    return menu;
}

void MainForm::SetWidth(double twips)
{
    impl_->frame->setFixedWidth(std::max(1, Pixels(twips)));
    impl_->frame->SizeChanged();
}

void MainForm::SetHeight(double twips)
{
    impl_->frame->setFixedHeight(std::max(1, Pixels(twips)));
    impl_->frame->SizeChanged();
}
int32_t MainForm::Width() const { return impl_->frame->width() * TwipsPerPixel; }
int32_t MainForm::Height() const { return impl_->frame->height() * TwipsPerPixel; }
void MainForm::Move(double left, double top) { impl_->frame->Place(QPoint(Pixels(left), Pixels(top))); }
int32_t MainForm::Left() const { return impl_->frame->x() * TwipsPerPixel; }
int32_t MainForm::Top() const { return impl_->frame->y() * TwipsPerPixel; }
int32_t MainForm::ScaleWidth() const { return impl_->Surface().width() * TwipsPerPixel; }
int32_t MainForm::ScaleHeight() const { return impl_->Surface().height() * TwipsPerPixel; }

void MainForm::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour)
{
    SurfaceWidget* s = &impl_->Surface();
    QImage& img = s->surface;
    int x = x1 / TwipsPerPixel, y = y1 / TwipsPerPixel;
    const int ex = x2 / TwipsPerPixel, ey = y2 / TwipsPerPixel;
    const int dx = std::abs(ex - x), dy = -std::abs(ey - y);
    const int sx = x < ex ? 1 : -1, sy = y < ey ? 1 : -1;
    const QRgb rgb = ToQRgb(colour);
    QRect dirty(QPoint(x, y), QPoint(ex, ey));
    // The surface is 32-bit RGB; its rows are found from its start (asking per pixel checks for sharing).
    uchar* const bits = img.isNull() ? nullptr : img.bits();
    const qsizetype stride = img.bytesPerLine();
    int err = dx + dy;
    while (x != ex || y != ey) {   // the end point itself is left out
        if (img.valid(x, y)) reinterpret_cast<QRgb*>(bits + y * stride)[x] = rgb;
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
    s->Dirty(dirty.normalized());
}

void MainForm::LineBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour)
{
    SurfaceWidget* s = &impl_->Surface();
    const QRect r = QRect(QPoint(x1 / TwipsPerPixel, y1 / TwipsPerPixel), QPoint(x2 / TwipsPerPixel, y2 / TwipsPerPixel))
                        .normalized();
    QPainter p(&s->surface);
    const QColor c(ToQRgb(colour));
    p.fillRect(r.left(), r.top(), r.width(), 1, c);
    p.fillRect(r.left(), r.bottom(), r.width(), 1, c);
    p.fillRect(r.left(), r.top(), 1, r.height(), c);
    p.fillRect(r.right(), r.top(), 1, r.height(), c);
    p.end();
    s->Dirty(r);
}

void MainForm::PaintPicture(const Picture& picture, int32_t x, int32_t y, int32_t sourceY, int32_t sourceHeight)
{
    if (picture.IsNull()) return;
    SurfaceWidget* s = &impl_->Surface();
    const int sourceTop = sourceY / TwipsPerPixel, sourceRows = sourceHeight / TwipsPerPixel;
    const QImage& from = picture.impl()->Pixels(QSize(picture.impl()->Size().width(), sourceTop + sourceRows));
    const QRect source(0, sourceTop, from.width(), sourceRows);
    const QPoint to(x / TwipsPerPixel, y / TwipsPerPixel);
    const QRect target(to, source.size());
    QImage& surface = s->surface;
    if (from.format() == surface.format() && from.depth() == 32 && surface.devicePixelRatio() == 1 &&
        from.devicePixelRatio() == 1 && surface.rect().contains(target) &&
        from.rect().contains(source)) {
        // A cell, digit or face: plain row copies, without the cost of a painter per frame.
        // (Rows are found from the start of each image: asking for every row checks for sharing.)
        const size_t bytes = size_t(source.width()) * 4;
        const qsizetype toStride = surface.bytesPerLine(), fromStride = from.bytesPerLine();
        uchar* out = surface.bits() + to.y() * toStride + qsizetype(to.x()) * 4;
        const uchar* in = from.constBits() + source.y() * fromStride;
        for (int row = 0; row < source.height(); ++row, out += toStride, in += fromStride) std::memcpy(out, in, bytes);
    } else {
        QPainter p(&surface);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(to, from, source);
        p.end();
    }
    s->Dirty(target);
}

void MainForm::Cls()
{
    SurfaceWidget* s = &impl_->Surface();
    s->PaintBackground(s->surface);
    s->Dirty(s->surface.rect());
}

Colour MainForm::Point(int32_t x, int32_t y) const
{
    const QImage& img = impl_->Surface().surface;
    const int px = x / TwipsPerPixel, py = y / TwipsPerPixel;
    if (!img.valid(px, py)) return 0xFFFFFFFFu;
    return FromQRgb(img.pixel(px, py));
}

HWND MainForm::hWnd() const { return impl_->frame->hwnd; }

int32_t ScreenWidth()
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() * TwipsPerPixel : 0;
}

int32_t ScreenHeight()
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() * TwipsPerPixel : 0;
}

}
