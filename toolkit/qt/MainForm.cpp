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

QRect ToQRect(const DirtyPixels& r)
{
    return QRect(r.left, r.top, r.width, r.height);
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
        impl_->frame->captionIcon = QImage();
        impl_->frame->setWindowIcon(QIcon());
    } else {
        impl_->frame->icon16 = icon.impl()->icon.pixmap(QSize(16, 16), 1.0).toImage();   // the small picture itself, at any scale
        impl_->frame->captionIcon = icon.impl()->image.convertToFormat(QImage::Format_RGB32);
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
    s->Dirty(ToQRect(SurfaceLine(PixelsOf(s->surface), x1, y1, x2, y2, colour)));
}

void MainForm::LineBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Colour colour)
{
    SurfaceWidget* s = &impl_->Surface();
    s->Dirty(ToQRect(SurfaceBox(PixelsOf(s->surface), x1, y1, x2, y2, colour)));
}

void MainForm::PaintPicture(const Picture& picture, int32_t x, int32_t y, int32_t sourceY, int32_t sourceHeight)
{
    if (picture.IsNull()) return;
    SurfaceWidget* s = &impl_->Surface();
    // Decoded only as far as the rows asked for.
    const int sourceRows = sourceY / TwipsPerPixel + sourceHeight / TwipsPerPixel;
    const QImage& from = picture.impl()->Pixels(QSize(picture.impl()->Size().width(), sourceRows));
    s->Dirty(ToQRect(SurfacePicture(PixelsOf(s->surface), PixelsOf(from), x, y, sourceY, sourceHeight)));
}

void MainForm::Cls()
{
    SurfaceWidget* s = &impl_->Surface();
    s->PaintBackground(s->surface);
    s->Dirty(s->surface.rect());
}

Colour MainForm::Point(int32_t x, int32_t y) const
{
    return SurfacePoint(PixelsOf(std::as_const(impl_->Surface().surface)), x, y);
}

void MainForm::SetCaptionPainter(CaptionPainter painter)
{
    impl_->frame->captionPainter = painter;
    impl_->frame->PaintWholeFrame();
}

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
