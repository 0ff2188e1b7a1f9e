// The page's local time against a zone with summer time (the test runs with TZ=Europe/Berlin).
#include "toolkit/LocalTime.h"

#include <gtest/gtest.h>

namespace {
struct LocalCase {
    std::time_t t;
    int year, month, day, hour, minute, second, weekday, yearDay, summer;
};

TEST(LocalTimeTest, FieldsAsTheZoneHasThem)
{
    const LocalCase cases[] = {
        {1704067199, 124, 0, 1, 0, 59, 59, 1, 0, 0},      // 2023-12-31 23:59:59 UTC, a new year's first minute
        {1711846800, 124, 2, 31, 3, 0, 0, 0, 90, 1},      // 01:00 UTC on the day the clocks go forward
        {1719835200, 124, 6, 1, 14, 0, 0, 1, 182, 1},     // a leap year's summer
        {1735685999, 124, 11, 31, 23, 59, 59, 2, 365, 0}, // a leap year's last second
    };
    for (const LocalCase& c : cases) {
        const std::tm local = tk::LocalTime(c.t);
        EXPECT_EQ(local.tm_year, c.year) << c.t;
        EXPECT_EQ(local.tm_mon, c.month) << c.t;
        EXPECT_EQ(local.tm_mday, c.day) << c.t;
        EXPECT_EQ(local.tm_hour, c.hour) << c.t;
        EXPECT_EQ(local.tm_min, c.minute) << c.t;
        EXPECT_EQ(local.tm_sec, c.second) << c.t;
        EXPECT_EQ(local.tm_wday, c.weekday) << c.t;
        EXPECT_EQ(local.tm_yday, c.yearDay) << c.t;
        EXPECT_EQ(local.tm_isdst, c.summer) << c.t;
    }
}
}
