#pragma once
// The local time of day, the thread-safe way each platform offers.
#include <ctime>

namespace tk {
std::tm LocalTime(std::time_t t);
}
