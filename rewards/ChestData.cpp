/*
 * Derives state and waiting time from the start time and the given second, without reading the
 * stored state.
 */
#include "rewards/ChestData.h"

#include <algorithm>

int ChestData::getState(int64_t now) const {
    if (!isStarted()) return kClosed;
    return remaining(now) > 0 ? kOpening : kOpen;
}

int64_t ChestData::remaining(int64_t now) const {
    if (!isStarted()) return openTime;
    // With startTime 1000 and openTime 3600, now 1600 gives 3000, now 500 gives 3600 and now 5000
    // gives 0.
    return std::clamp<int64_t>(startTime + openTime - now, 0, openTime);
}
