#include "toolkit/Timer.h"

#include <emscripten/eventloop.h>

namespace tk {

namespace {
void Tick(void* data)
{
    auto* timer = static_cast<Timer*>(data);
    if (timer->OnTimer) timer->OnTimer();
}
}

struct Timer::Impl {
    bool enabled = false;
    int interval = 0;
    long id = 0;   // the page's interval while one runs

    void Restart(Timer* owner)
    {
        if (id) emscripten_clear_interval(id);
        id = 0;
        if (enabled && interval > 0) id = emscripten_set_interval(Tick, interval, owner);
    }
};

Timer::Timer() : impl_(std::make_unique<Impl>()) {}

Timer::~Timer() { SetEnabled(false); }

void Timer::SetEnabled(bool enabled)
{
    if (enabled == impl_->enabled) return;   // enabling again must not restart the interval
    impl_->enabled = enabled;
    impl_->Restart(this);
}

bool Timer::Enabled() const { return impl_->enabled; }

void Timer::SetInterval(int milliseconds)
{
    impl_->interval = milliseconds;
    impl_->Restart(this);   // a running timer counts afresh from now
}

}
