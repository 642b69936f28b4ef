/*
 * Checks the two ways a watchdog ends a run: a bound on summed game time and a guard that exits a
 * process whose frame hangs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/Watchdog.h"

namespace {

TEST(WatchdogTest, ExpiresOnceWhenTheGameTimeBoundIsPassed) {
    int expired = 0;
    Watchdog watchdog(1.0, 0, [&expired] { ++expired; });
    // 59 steps of 1/60 sum to about 0.98, just under the bound of 1.0; ten more pass it at 1.15.
    for (int step = 0; step < 59; ++step) watchdog.step(1.f / 60);
    EXPECT_FALSE(watchdog.hasExpired());
    for (int step = 0; step < 10; ++step) watchdog.step(1.f / 60);
    EXPECT_TRUE(watchdog.hasExpired());
    EXPECT_EQ(expired, 1);
}

TEST(WatchdogDeathTest, AFrameThatNeverReturnsIsEndedByTheGuardAfterItsLastWord) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Watchdog watchdog(3600, 0.1, [] {});
            watchdog.guardAgainstStalls([] { std::fprintf(stderr, "the last word\n"); }, 3);
            watchdog.start();
            // The frame that never returns.
            for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        },
        ::testing::ExitedWithCode(3), "the last word");
}

}  // namespace
