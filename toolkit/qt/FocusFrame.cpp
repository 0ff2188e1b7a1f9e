// The keyboard's focus frame: painted over the retained surface at every repaint and never
// into it, so the cell beneath comes back untouched when the frame moves on.
#include "toolkit/qt/MainFormImpl.h"

#include "toolkit/shared/FocusDots.h"

namespace tk {

void MainForm::ShowFocusFrame(int left, int top, int width, int height)
{
    impl_->frame->client->SetFocusFrame(QRect(left, top, width, height));
}

void MainForm::HideFocusFrame()
{
    impl_->frame->client->SetFocusFrame(QRect());
}

void SurfaceWidget::SetFocusFrame(const QRect& pixels)
{
    if (pixels == focusFrame_) return;
    Dirty(focusFrame_);
    focusFrame_ = pixels;
    Dirty(focusFrame_);
}

void SurfaceWidget::PaintFocusFrame(QPainter& painter, const QRect& exposed) const
{
    if (focusFrame_.isEmpty() || !exposed.intersects(focusFrame_)) return;
    const QRect& f = focusFrame_;
    WalkFocusDots(f.left(), f.top(), f.left() + f.width(), f.top() + f.height(), [&](int x, int y, bool black) {
        painter.fillRect(x, y, 1, 1, black ? Qt::black : Qt::white);
    });
}

}
