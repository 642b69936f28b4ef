#include <gtest/gtest.h>

#include "app/Watchdog.h"

namespace {

TEST(WatchdogTest, ExpiresOnceWhenTheGameTimeBoundIsPassed) {
    int expired = 0;
    Watchdog watchdog(1.0, 0, [&expired] { ++expired; });
    for (int step = 0; step < 59; ++step) watchdog.step(1.f / 60);
    EXPECT_FALSE(watchdog.hasExpired());
    for (int step = 0; step < 10; ++step) watchdog.step(1.f / 60);
    EXPECT_TRUE(watchdog.hasExpired());
    EXPECT_EQ(expired, 1);
}

}  // namespace
