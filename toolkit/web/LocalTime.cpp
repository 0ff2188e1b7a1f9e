#include "toolkit/LocalTime.h"

#include "toolkit/web/PageCalls.h"

namespace tk {
// From the page's clock: the C library's way first names the time zones, and a page's first
// question of those names costs its first frame a millisecond.
std::tm LocalTime(std::time_t t)
{
    int f[9] = {};
    zk_local_time(double(t), f);
    std::tm local{};
    local.tm_sec = f[0];
    local.tm_min = f[1];
    local.tm_hour = f[2];
    local.tm_mday = f[3];
    local.tm_mon = f[4];
    local.tm_year = f[5];
    local.tm_wday = f[6];
    local.tm_yday = f[7];
    local.tm_isdst = f[8];
    return local;
}
}
