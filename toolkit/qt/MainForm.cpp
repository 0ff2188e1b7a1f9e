/*
 * Carries out a form's calls on two Qt widgets: the frame, which is the window itself, and the
 * client surface inside it. What a form is given is kept in Impl and, where the frame needs it,
 * handed on in Qt's own types. Drawing goes through Impl::Surface(), which brings the layout up to
 * date first, then writes into the retained image and reports the touched rectangle to Dirty.
 */
#include "toolkit/qt/Colours.h"
#include "toolkit/qt/MainFormImpl.h"
#include "toolkit/qt/MenuImpl.h"
#include "toolkit/qt/PictureImpl.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace tk {

namespace {
QRect ToQRect(const DirtyPixels& r)
{
    return QRect(r.left, r.top, r.width, r.height);
}
}

MainForm::MainForm(Environment& env) : env_(env), impl_(std::make_unique<Impl>())
{
    impl_->frame = new FrameWidget(*this);
}

MainForm::~MainForm()
{
    // Runs while impl_ still holds the menus, so the widgets go before the menu items their
    // actions point to.
    delete impl_->frame;
}

void MainForm::PutOnScreen()
{
    // Before show(), so that the first frame cannot come ahead of the watcher.
    WatchFirstFrame(*impl_->frame);
    impl_->frame->show();
}

void MainForm::CloseAndQuit()
{
    impl_->frame->hide();
    QCoreApplication::quit();
}

void MainForm::UnloadLater()
{
    // Runs once control is back in the event loop, not inside the caller. With the frame as
    // context the call is dropped if the form is destroyed first.
    QTimer::singleShot(0, impl_->frame, [this] { Unload(); });
}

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
        // Ratio 1.0 keeps this at 16 by 16 pixels on a scaled screen too.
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
    // Stored only; the surface keeps its present pixels until the background is painted, as Cls
    // does.
    impl_->frame->client->background = background;
}

Menu& MainForm::AddMenu(const std::string& caption)
{
    impl_->menus.push_back(std::unique_ptr<Menu>(new Menu(caption)));
    Menu& menu = *impl_->menus.back();
    // setParent without flags would turn the popup into a plain child widget. From here on the
    // menu bar owns the QMenu, which Menu does not delete.
    menu.impl()->menu->setParent(impl_->frame->menuBar, menu.impl()->menu->windowFlags());
    menu.impl()->menu->setPalette(ClassicPalette());
    impl_->frame->menuBar->addMenu(menu.impl()->menu);
    impl_->frame->MenusChanged();
    return menu;
}

void MainForm::SetClientSize(int width, int height)
{
    impl_->frame->SetClientSize(QSize(std::max(0, width), std::max(0, height)));
}

int MainForm::ClientWidth() const { return impl_->Surface().width(); }
int MainForm::ClientHeight() const { return impl_->Surface().height(); }
int MainForm::Width() const { return impl_->frame->width(); }
int MainForm::Height() const { return impl_->frame->height(); }
void MainForm::Move(int left, int top) { impl_->frame->Place(QPoint(left, top)); }
int MainForm::Left() const { return impl_->frame->x(); }
int MainForm::Top() const { return impl_->frame->y(); }

void MainForm::Line(int x1, int y1, int x2, int y2, Colour colour)
{
    SurfaceWidget* s = &impl_->Surface();
    s->Dirty(ToQRect(SurfaceLine(PixelsOf(s->surface), x1, y1, x2, y2, colour)));
}

void MainForm::LineBox(int x1, int y1, int x2, int y2, Colour colour)
{
    SurfaceWidget* s = &impl_->Surface();
    s->Dirty(ToQRect(SurfaceBox(PixelsOf(s->surface), x1, y1, x2, y2, colour)));
}

// With sourceY 32 and rows 16, a stored picture is asked for its top 48 rows, or fewer if it ends
// sooner.
void MainForm::PaintPicture(const Picture& picture, int x, int y, int sourceY, int rows)
{
    if (picture.IsNull()) return;
    SurfaceWidget* s = &impl_->Surface();
    // Decoded only as far as the rows asked for.
    const QImage& from = picture.impl()->Pixels(QSize(picture.impl()->Size().width(), sourceY + rows));
    s->Dirty(ToQRect(SurfacePicture(PixelsOf(s->surface), PixelsOf(from), x, y, sourceY, rows)));
}

void MainForm::Cls()
{
    SurfaceWidget* s = &impl_->Surface();
    s->PaintBackground(s->surface);
    s->Dirty(s->surface.rect());
}

Colour MainForm::Point(int x, int y) const
{
    // Passed as const because non-const access to a QImage's pixels can make it copy shared data.
    return SurfacePoint(PixelsOf(std::as_const(impl_->Surface().surface)), x, y);
}

void MainForm::SetCaptionPainter(CaptionPainter painter)
{
    impl_->frame->captionPainter = painter;
    impl_->frame->PaintWholeFrame();
}

int ScreenWidth()
{
    QScreen* s = QGuiApplication::primaryScreen();
    // Qt gives null when no screen is connected; the size is then 0.
    return s ? s->geometry().width() : 0;
}

int ScreenHeight()
{
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

}
