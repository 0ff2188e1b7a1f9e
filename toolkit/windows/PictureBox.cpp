/*
 * Shows a picture in a child window of the main form. Each setter records its value and passes it
 * to that window, and the getters answer from the record without asking the system. The form must
 * already have its window when a box is made.
 */
#include "toolkit/PictureBox.h"

#include "toolkit/windows/MainFormImpl.h"
#include "toolkit/windows/PictureImpl.h"

namespace tk {

struct PictureBox::Impl {
    void* box = nullptr;   // a child window of the form's client area
    Picture picture;
    int left = 0, top = 0;
    bool visible = true;
};

PictureBox::PictureBox(MainForm& owner) : impl_(std::make_unique<Impl>())
{
    impl_->box = native::ui::CreatePictureBox(owner.impl()->window->Hwnd());
}

// The child window goes first; the picture whose pixels it shows is released afterwards, with
// impl_.
PictureBox::~PictureBox() { native::ui::DestroyPictureBox(impl_->box); }

void PictureBox::SetPicture(const Picture& picture)
{
    impl_->picture = picture;   // keeps the pixels the box shows
    // A null picture clears the image, and Width and Height then answer 0.
    if (picture.IsNull()) return native::ui::SetPictureBoxImage(impl_->box, nullptr, 0, 0);
    const ConstPixelView pixels = picture.impl()->View();
    native::ui::SetPictureBoxImage(impl_->box, pixels.bits, pixels.width, pixels.height);
}

void PictureBox::Move(int left, int top)
{
    impl_->left = left;
    impl_->top = top;
    native::ui::MovePictureBox(impl_->box, impl_->left, impl_->top);
}

void PictureBox::SetVisible(bool visible)
{
    impl_->visible = visible;
    native::ui::ShowPictureBox(impl_->box, visible);
}

bool PictureBox::Visible() const { return impl_->visible; }
int PictureBox::Left() const { return impl_->left; }
int PictureBox::Top() const { return impl_->top; }
int PictureBox::Width() const { return impl_->picture.IsNull() ? 0 : impl_->picture.Width(); }
int PictureBox::Height() const { return impl_->picture.IsNull() ? 0 : impl_->picture.Height(); }

}
