/*
 * Drives a scheduler by hand, without a Director, and counts the callbacks after each step. A
 * timer is identified by a target address together with a key, so the tests pass the address of a
 * local integer whose value is never used. Together they fix when a timer is due, how pausing and
 * time scale act on it, and what happens when callbacks change the schedule or another thread
 * queues work.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/scene/Scheduler.h"

using namespace engine;

TEST(Scheduler, ZeroDelayOneShotFiresAtTheNextStepNeverAtOnce) {
    Scheduler scheduler;
    int target = 0, fired = 0;
    scheduler.scheduleOnce([&](float) { ++fired; }, &target, 0, "once");
    EXPECT_EQ(fired, 0);
    scheduler.update(0.016f);
    EXPECT_EQ(fired, 1);
    scheduler.update(0.016f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(scheduler.isScheduled("once", &target));
}

TEST(Scheduler, IntervalsRepeatsAndDelays) {
    struct Case {
        const char* what;
        float interval;
        unsigned repeat;
        float delay;
        int steps;  // of 0.1 s
        int expectedCalls;
    };
    // At 0.25 s the timer is due at 0.3, 0.6 and 0.9 s: it starts again from zero at each call,
    // since carrying the excess over would give a fourth call at 1.0 s. With a delay of 0.5 s the
    // first call falls on the fifth step and the remaining five steps add one each, six in all.
    const Case cases[] = {
        {"every step forever", 0, Scheduler::REPEAT_FOREVER, 0, 10, 10},
        {"every 0.25 s", 0.25f, Scheduler::REPEAT_FOREVER, 0, 10, 3},
        {"repeat 2 means three calls", 0, 2, 0, 10, 3},
        {"delay before the first call", 0, Scheduler::REPEAT_FOREVER, 0.5f, 10, 6},
        {"one-shot after 0.3 s", 0, 0, 0.3f, 10, 1},
        {"one-shot not yet due", 0, 0, 1.5f, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scheduler scheduler;
        int target = 0, calls = 0;
        scheduler.schedule([&](float) { ++calls; }, &target, c.interval, c.repeat, c.delay, false, "k");
        // The small extra keeps rounding from leaving a sum of steps just short of a due time,
        // which would move a call one step later.
        for (int i = 0; i < c.steps; ++i) scheduler.update(0.1f + 1e-6f);
        EXPECT_EQ(calls, c.expectedCalls);
    }
}

TEST(Scheduler, TimeScaleMultipliesEveryCallback) {
    Scheduler scheduler;
    int target = 0;
    float updateDt = 0, timerDt = 0, systemDt = 0;
    scheduler.setSystemUpdate([&](float dt) { systemDt = dt; });
    scheduler.scheduleUpdate([&](float dt) { updateDt = dt; }, &target, false);
    scheduler.schedule([&](float dt) { timerDt = dt; }, &target, 0, false, "k");
    scheduler.setTimeScale(2.5f);
    scheduler.update(0.1f);
    EXPECT_FLOAT_EQ(systemDt, 0.25f);
    EXPECT_FLOAT_EQ(updateDt, 0.25f);
    EXPECT_FLOAT_EQ(timerDt, 0.25f);
}

TEST(Scheduler, PausedTargetsWaitAndOtherTargetsGoOn) {
    Scheduler scheduler;
    int a = 0, b = 0, callsA = 0, callsB = 0;
    // The flag makes this timer start paused. Both timers use the same key, and they stay separate
    // because their targets differ.
    scheduler.schedule([&](float) { ++callsA; }, &a, 0, true, "k");
    scheduler.schedule([&](float) { ++callsB; }, &b, 0, false, "k");
    scheduler.update(0.1f);
    EXPECT_EQ(callsA, 0);
    EXPECT_EQ(callsB, 1);
    scheduler.resumeTarget(&a);
    scheduler.update(0.1f);
    EXPECT_EQ(callsA, 1);
}

TEST(Scheduler, CallbacksMayUnscheduleAndScheduleFromInside) {
    Scheduler scheduler;
    int target = 0, selfCalls = 0, addedCalls = 0, victimCalls = 0;
    scheduler.schedule([&](float) { ++victimCalls; }, &target, 0, false, "victim");
    scheduler.schedule(
        [&](float) {
            ++selfCalls;
            // Removes the timer whose callback is running, so the scheduler must cope with its own
            // list changing during the step.
            scheduler.unschedule("self", &target);
            scheduler.unschedule("victim", &target);
            scheduler.schedule([&](float) { ++addedCalls; }, &target, 0, false, "added");
        },
        &target, 0, false, "self");
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(victimCalls, 1);  // it ran before "self" in the first step
    EXPECT_EQ(addedCalls, 1);   // added during a step, first called at the next
}

TEST(Scheduler, ReschedulingAKeyFromItsOwnCallbackIsSafe) {
    Scheduler scheduler;
    int target = 0, calls = 0;
    // The function captures itself by reference in order to be scheduled again, so it has to be a
    // named variable that outlives every step. Five steps give five calls: a shot scheduled from
    // inside its own callback waits for the next step instead of running again in the same one.
    std::function<void(float)> again = [&](float) {
        ++calls;
        scheduler.scheduleOnce(again, &target, 0, "k");
    };
    scheduler.scheduleOnce(again, &target, 0, "k");
    for (int i = 0; i < 5; ++i) scheduler.update(0.1f);
    EXPECT_EQ(calls, 5);
}

TEST(Scheduler, MainThreadQueueDrainsDuringTheStep) {
    Scheduler scheduler;
    std::vector<int> seen;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) scheduler.performFunctionInMainThread([&seen, i] { seen.push_back(i); });
    });
    // Joining first means all three functions are queued before the check, and that the list of
    // results is only touched by this thread afterwards.
    worker.join();
    EXPECT_TRUE(seen.empty());
    // A step of zero time still drains the queue, in the order the functions were added.
    scheduler.update(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}
