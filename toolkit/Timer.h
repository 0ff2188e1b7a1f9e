#pragma once
// A timer control: while enabled it calls OnTimer every Interval milliseconds, on the
// user-interface thread between other events (also while a modal dialog is open).
#include <functional>
#include <memory>

namespace tk {

class Timer {
public:
    Timer();
    ~Timer();
    void SetEnabled(bool enabled);
    bool Enabled() const;
    void SetInterval(int milliseconds);
    std::function<void()> OnTimer;
private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}
