// The wall clock of the timed rewards (chests, the reward wheel, the daily award), in epoch
// seconds; tests and replays put a clock of their own in its place.
#pragma once

#include <cstdint>
#include <functional>

class Clock {
public:
    using Source = std::function<int64_t()>;

    // Seconds since 1970 from the installed source, or from the system clock.
    static int64_t now();
    // An empty source puts the system clock back.
    static void setSource(Source source);

private:
    static Source& source();
};
