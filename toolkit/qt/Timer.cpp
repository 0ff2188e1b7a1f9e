/*
 * Runs a precise Qt timer and calls OnTimer at each timeout, if one is set at that moment.
 */
#include "toolkit/Timer.h"

#include <QTimer>

namespace tk {

struct Timer::Impl {
    QTimer timer;
};

Timer::Timer() : impl_(std::make_unique<Impl>())
{
    impl_->timer.setTimerType(Qt::PreciseTimer);
    // The lambda holds this, so the Timer must stay at its address while connected.
    QObject::connect(&impl_->timer, &QTimer::timeout, [this] {
        if (OnTimer) OnTimer();
    });
}

Timer::~Timer() = default;

void Timer::SetEnabled(bool enabled)
{
    if (enabled == impl_->timer.isActive()) return;   // enabling again must not restart the interval
    if (enabled) impl_->timer.start();
    else impl_->timer.stop();
}

bool Timer::Enabled() const { return impl_->timer.isActive(); }
void Timer::SetInterval(int milliseconds) { impl_->timer.setInterval(milliseconds); }

}
