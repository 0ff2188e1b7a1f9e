/*
 * A callback run from the native window timer: an id of 0 means off, and SetEnabled and
 * SetInterval both work through that one field.
 */
#include "toolkit/Timer.h"

#include "toolkit/windows/native/GameWindow.h"

namespace tk {

struct Timer::Impl {
    uintptr_t id = 0;
    int interval = 0;
};

Timer::Timer() : impl_(std::make_unique<Impl>()) {}

// The callback holds this, so it has to stop before the object goes.
Timer::~Timer() { native::ui::StopTimer(impl_->id); }

void Timer::SetEnabled(bool enabled)
{
    if (enabled == Enabled()) return;   // enabling again must not restart the interval
    if (enabled) {
        impl_->id = native::ui::StartTimer(impl_->interval, [this] {
            if (OnTimer) OnTimer();
        });
    } else {
        native::ui::StopTimer(impl_->id);
        impl_->id = 0;
    }
}

bool Timer::Enabled() const { return impl_->id != 0; }

void Timer::SetInterval(int milliseconds)
{
    // Kept even while off, for the next start.
    impl_->interval = milliseconds;
    if (Enabled()) {   // a new interval starts counting now
        SetEnabled(false);
        SetEnabled(true);
    }
}


}
