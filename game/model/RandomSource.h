#pragma once
// Where mine placement gets its pseudo-random numbers: reseeded from the time of day at every
// placement (game/TimeOfDay.h). Tests put in a source of their own to get a known board.
#include <memory>

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void Reseed(double secondsSinceMidnight) = 0;
    virtual double Next() = 0;   // uniform, 0 <= r < 1
};

std::unique_ptr<RandomSource> MakeTimeOfDayRandom();
