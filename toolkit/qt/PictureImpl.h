#pragma once
// Inside the toolkit: what a picture holds.
#include "toolkit/Picture.h"

#include <QIcon>
#include <QImage>

namespace tk {
struct Picture::Impl {
    QImage image;        // the colour image (for an icon: its large size)
    QImage mask;         // icons only: white where transparent
    QIcon icon;          // icons only: every size with its transparency
};
}
