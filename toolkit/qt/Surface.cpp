// The client area: it shows the retained drawing surface and hands mouse events to the form
// as the pixel under the pointer, with the button values the form's handlers expect.
#include "toolkit/qt/MainFormImpl.h"
#include "toolkit/qt/PictureImpl.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace tk {

SurfaceWidget::SurfaceWidget(MainForm& form, QWidget* parent) : QWidget(parent), form_(form)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceWidget::PaintBackground(QImage& image) const
{
    static const QImage none;
    const Picture::Impl* picture = background.IsNull() ? nullptr : background.impl();
    // Before the first frame straight from the stored picture, as far as the surface reaches:
    // the start keeps no decoded copy. Later new games copy a decoded one, which is quicker.
    if (picture && picture->stored && !isVisible()) return picture->stored->PaintBackground(PixelsOf(image));
    SurfaceBackground(PixelsOf(image), PixelsOf(picture ? picture->Pixels(image.size()) : none));
}

namespace {
int Area(const QRect& r) { return r.isEmpty() ? 0 : r.width() * r.height(); }
}

// A flood or a new game changes hundreds of cells in one event. Handing each to Qt makes it
// merge regions cell by cell; instead the changes gather here, neighbours joined into strips,
// and reach Qt once the event has been handled.
void SurfaceWidget::Dirty(const QRect& pixels)
{
    const QRect r = pixels & rect();
    if (r.isEmpty()) return;
    if (dirty_.empty()) QMetaObject::invokeMethod(this, [this] { FlushDirty(); }, Qt::QueuedConnection);
    if (!dirty_.empty()) {
        QRect& last = dirty_.back();
        const QRect joined = last.united(r);
        if (Area(joined) <= Area(last) + Area(r) - Area(last & r)) {   // exactly their union
            last = joined;
            return;
        }
    }
    constexpr size_t kMostRects = 24;
    if (dirty_.size() < kMostRects) {
        dirty_.push_back(r);
        return;
    }
    QRect all = r;
    for (const QRect& d : dirty_) all |= d;
    dirty_.assign(1, all);
}

void SurfaceWidget::FlushDirty()
{
    for (const QRect& r : dirty_) update(r);
    dirty_.clear();
}

void SurfaceWidget::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.drawImage(e->rect(), surface, e->rect());
    PaintFocusFrame(p, e->rect());
}

namespace {
int16_t ButtonValue(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}

int16_t HeldButtons(Qt::MouseButtons held)
{
    return int16_t((held & Qt::LeftButton ? vbLeftButton : 0) | (held & Qt::RightButton ? vbRightButton : 0) |
                   (held & Qt::MiddleButton ? vbMiddleButton : 0));
}

int16_t ShiftValue(Qt::KeyboardModifiers m)
{
    return int16_t((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0));
}

// The pixel under the pointer, also left of or above the client area while it is held.
int PixelAt(double logical)
{
    return int(std::floor(logical));
}
}

void SurfaceWidget::mousePressEvent(QMouseEvent* e)
{
    const int16_t b = ButtonValue(e->button());
    if (b) form_.Form_MouseDown(b, ShiftValue(e->modifiers()), PixelAt(e->position().x()), PixelAt(e->position().y()));
}

void SurfaceWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A quick second press is a press like any other.
    mousePressEvent(e);
}

void SurfaceWidget::mouseMoveEvent(QMouseEvent* e)
{
    form_.Form_MouseMove(HeldButtons(e->buttons()), ShiftValue(e->modifiers()), PixelAt(e->position().x()),
                         PixelAt(e->position().y()));
}

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* e)
{
    const int16_t b = ButtonValue(e->button());
    if (b) form_.Form_MouseUp(b, ShiftValue(e->modifiers()), PixelAt(e->position().x()), PixelAt(e->position().y()));
}

}
