#pragma once
// A picture box: a child window of the form's client area that shows a picture at its own size.
// Presses on it stay with it and never reach the form's mouse events.
#include "toolkit/Picture.h"

#include <cstdint>
#include <memory>

namespace tk {

class MainForm;

class PictureBox {
public:
    explicit PictureBox(MainForm& owner);
    ~PictureBox();
    void SetPicture(const Picture& picture);   // the box takes the picture's size
    void Move(int left, int top);   // pixels, client coordinates
    void SetVisible(bool visible);
    bool Visible() const;
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}
