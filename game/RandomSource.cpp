/*
 * Supplies the random numbers for placing mines, from a 64-bit Mersenne Twister that a time in
 * seconds restarts, and reads that time from the local clock; equal seeds repeat the same draws.
 */
#include "game/RandomSource.h"

#include "toolkit/LocalTime.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <random>

namespace {
class TimeOfDayRandom : public RandomSource {
public:
    void Reseed(double seconds) override
    {
        uint64_t bits = 0;
        // The double's bit pattern becomes the seed, not its value cut to an integer, so times
        // that differ only in the fraction still seed differently.
        std::memcpy(&bits, &seconds, sizeof bits);
        engine_.seed(bits);
    }
    double Next() override
    {
        // 53 random bits scaled into [0, 1): never 1.
        return double(engine_() >> 11) * 0x1.0p-53;
    }
private:
    std::mt19937_64 engine_;
};
}

std::unique_ptr<RandomSource> MakeTimeOfDayRandom()
{
    return std::make_unique<TimeOfDayRandom>();
}

double SecondsSinceMidnight()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    const std::tm local = tk::LocalTime(t);
    const double whole = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
    const auto fraction = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000;
    return whole + double(fraction) / 1e6;
}
