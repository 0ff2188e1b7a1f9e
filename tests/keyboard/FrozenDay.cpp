// Loaded into the game by the keyboard test: the wall clock stands still at a known moment, so
// every new game deals the same board. The game's own clock runs on the monotonic clock and
// keeps ticking.
#include <dlfcn.h>
#include <sys/time.h>
#include <time.h>

// 2026-12-18 12:34:56.789 UTC: with TZ=UTC, 45296.789 seconds after midnight.
enum { FrozenSeconds = 1797597296, FrozenNanoseconds = 789000000 };

extern "C" int clock_gettime(clockid_t id, timespec* ts) noexcept
{
    using Real = int (*)(clockid_t, timespec*);
    static Real real;
    if (id == CLOCK_REALTIME || id == CLOCK_REALTIME_COARSE) {
        ts->tv_sec = FrozenSeconds;
        ts->tv_nsec = FrozenNanoseconds;
        return 0;
    }
    if (!real) real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "clock_gettime"));
    return real(id, ts);
}

extern "C" int gettimeofday(timeval* tv, void* tz) noexcept
{
    (void)tz;
    tv->tv_sec = FrozenSeconds;
    tv->tv_usec = FrozenNanoseconds / 1000;
    return 0;
}

extern "C" time_t time(time_t* t) noexcept
{
    if (t) *t = FrozenSeconds;
    return FrozenSeconds;
}
