/*
 * Shows a picture in a child widget laid over the form's client area. The widget takes the image's
 * size and draws it at its own corner, so moving or hiding the box leaves the form's drawing
 * surface untouched.
 */
#include "toolkit/PictureBox.h"

#include "toolkit/qt/MainFormImpl.h"
#include "toolkit/qt/PictureImpl.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace tk {

namespace {
class PictureWidget : public QWidget {
public:
    using QWidget::QWidget;
    QImage image;
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, image);
    }
    // A child window keeps the presses made on it.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override { e->accept(); }
};
}

struct PictureBox::Impl {
    // Turns null if the client area deletes the widget first, and the destructor's delete then
    // does nothing.
    QPointer<PictureWidget> widget;   // owned by the client area
};

PictureBox::PictureBox(MainForm& owner) : impl_(std::make_unique<Impl>())
{
    impl_->widget = new PictureWidget(owner.impl()->frame->client);
    // Qt skips erasing the background, as the image covers the whole widget.
    impl_->widget->setAttribute(Qt::WA_OpaquePaintEvent);
    impl_->widget->show();
}

PictureBox::~PictureBox()
{
    delete impl_->widget;
}

void PictureBox::SetPicture(const Picture& picture)
{
    // Pixels() without a size decodes a stored picture in full. A null picture leaves a widget of
    // no size.
    impl_->widget->image = picture.IsNull() ? QImage() : picture.impl()->Pixels();
    impl_->widget->resize(impl_->widget->image.size());
    // A new image of the same size causes no resize, so the repaint is asked for here.
    impl_->widget->update();
}

void PictureBox::Move(int left, int top) { impl_->widget->move(left, top); }
void PictureBox::SetVisible(bool visible) { impl_->widget->setVisible(visible); }
// isVisible() would be false while the form itself is off the screen; this tells only whether the
// box was hidden.
bool PictureBox::Visible() const { return !impl_->widget->isHidden(); }
int PictureBox::Left() const { return impl_->widget->x(); }
int PictureBox::Top() const { return impl_->widget->y(); }
int PictureBox::Width() const { return impl_->widget->width(); }
int PictureBox::Height() const { return impl_->widget->height(); }

}
