// The keyboard's focus frame: painted over the retained surface at every repaint and never
// into it, so the cell beneath comes back untouched when the frame moves on.
#include "toolkit/qt/MainFormImpl.h"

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

// Black and white dots by turns: one of the two stands out on any picture.
void SurfaceWidget::PaintFocusFrame(QPainter& painter, const QRect& exposed) const
{
    if (focusFrame_.isEmpty() || !exposed.intersects(focusFrame_)) return;
    const QRect& f = focusFrame_;
    auto dot = [&](int x, int y) { painter.fillRect(x, y, 1, 1, (x + y) % 2 ? Qt::black : Qt::white); };
    for (int x = f.left(); x <= f.right(); ++x) {
        dot(x, f.top());
        dot(x, f.bottom());
    }
    for (int y = f.top() + 1; y < f.bottom(); ++y) {
        dot(f.left(), y);
        dot(f.right(), y);
    }
}

}
