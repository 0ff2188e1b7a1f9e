/*
 * Keeps a picture, its place and its visibility in a record that the window reaches through a
 * pointer. Each setter changes the record and then invalidates the window, so that the change is
 * painted. The record joins the window's list at construction and leaves it at destruction, so the
 * window must outlive the box.
 */
#include "toolkit/PictureBox.h"

#include "toolkit/web/MainFormImpl.h"

#include <algorithm>

namespace tk {

struct PictureBox::Impl {
    MainForm::Impl* window = nullptr;
    web::BoxOnPage box;
};

PictureBox::PictureBox(MainForm& owner) : impl_(std::make_unique<Impl>())
{
    impl_->window = owner.impl();
    impl_->window->boxes.push_back(&impl_->box);
}

PictureBox::~PictureBox()
{
    auto& boxes = impl_->window->boxes;
    // The list points into impl_, so the entry must go before impl_ is freed.
    boxes.erase(std::remove(boxes.begin(), boxes.end(), &impl_->box), boxes.end());
    impl_->window->Invalidate();
}

void PictureBox::SetPicture(const Picture& picture)
{
    impl_->box.picture = picture;
    impl_->window->Invalidate();
}

void PictureBox::Move(int left, int top)
{
    impl_->box.left = left;
    impl_->box.top = top;
    impl_->window->Invalidate();
}

void PictureBox::SetVisible(bool visible)
{
    impl_->box.visible = visible;
    impl_->window->Invalidate();
}

bool PictureBox::Visible() const { return impl_->box.visible; }
int PictureBox::Left() const { return impl_->box.left; }
int PictureBox::Top() const { return impl_->box.top; }
int PictureBox::Width() const { return impl_->box.picture.Width(); }
int PictureBox::Height() const { return impl_->box.picture.Height(); }

}
