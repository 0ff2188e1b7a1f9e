#pragma once
// Each backend makes a picture's pixels its own way; LoadResPicture keeps what it made.
#include "toolkit/Picture.h"

#include <memory>

namespace tk {

// The picture behind a resource number, read afresh; null for an unknown number.
std::shared_ptr<const Picture::Impl> MakePicture(int id);

}
