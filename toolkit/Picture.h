#pragma once
// A picture loaded from the program's own resources; cheap to copy (the pixels are shared).
#include <cstdint>
#include <memory>

namespace tk {

enum ResourceId : int {
    ResIcon = 1,
    ResCellStrip = 101,
    ResDigitStrip = 102,
    ResFaceStrip = 103,
    ResBackground = 104,
    ResLogo = 105,
};

class Picture {
public:
    Picture();
    ~Picture();
    Picture(const Picture&);
    Picture& operator=(const Picture&);
    bool IsNull() const;
    int Width() const;    // pixels
    int Height() const;
    struct Impl;
    const Impl* impl() const { return impl_.get(); }
    explicit Picture(std::shared_ptr<const Impl> impl);
private:
    std::shared_ptr<const Impl> impl_;
};

// A null picture for an unknown number.
Picture LoadResPicture(int id);

}
