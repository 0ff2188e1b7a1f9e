/*
 * Wraps the 64-bit Mersenne Twister so that the same time of day always gives the same sequence of
 * numbers.
 */
#include "game/model/RandomSource.h"

#include <cstdint>
#include <cstring>
#include <random>

namespace {
class TimeOfDayRandom : public RandomSource {
public:
    void Reseed(double seconds) override
    {
        uint64_t bits = 0;
        // Copying the raw bits keeps the fraction of a second in the seed.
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
