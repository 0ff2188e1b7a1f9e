#include "toolkit/LocalTime.h"

namespace tk {
std::tm LocalTime(std::time_t t)
{
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}
}
