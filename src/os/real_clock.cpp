#include "os/real_clock.h"

#include <ctime>

namespace tovik {

DateTime RealClock::now() {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local{};
    ::localtime_r(&ts.tv_sec, &local);
    DateTime t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    // A leap second shows as the last second of its minute.
    t.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    t.hundredths = static_cast<int>(ts.tv_nsec / 10'000'000);
    t.weekday = local.tm_wday;
    return t;
}

}  // namespace tovik
