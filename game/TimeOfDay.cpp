/*
 * Turns the local wall clock into seconds since midnight: 01:02:03.5 gives 3723.5.
 */
#include "game/TimeOfDay.h"

#include "toolkit/LocalTime.h"

#include <chrono>
#include <ctime>

double SecondsSinceMidnight()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    const std::tm local = tk::LocalTime(t);
    const double whole = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    // The tm fields stop at whole seconds; the fraction comes from the same now, so both describe
    // one instant.
    const auto fraction = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000;
    return whole + double(fraction) / 1e6;
}
