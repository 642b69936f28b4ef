/*
 * Drives a battle clock by hand to pin down how frame time becomes whole steps and what runs
 * inside each step. Only stepsFor takes frame time and carries a remainder; startStep and endStep
 * bracket one step, and the board's update would sit between them. Steppers run before or after
 * that gap by phase, and delayed calls run at the end of a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleClock.h"

namespace {

// One whole step with nothing in the board's update.
void step(BattleClock& clock, int count = 1) {
    for (int i = 0; i < count; ++i) {
        clock.startStep();
        clock.endStep();
    }
}

TEST(BattleClock, FramesGiveWholeStepsAndCarryTheRest) {
    struct Case {
        const char* name;
        float frame;
        std::vector<int> steps;
    };
    // One frame of this length is worth exactly one step. At 2.5 times that, the first frame gives
    // 2 and carries a half, the second gives 3 and carries nothing, so the counts alternate.
    const float normal = 1.0f / 60;
    const Case cases[] = {
        {"normal speed", normal, {1, 1, 1, 1, 1}},
        {"fast speed", normal * 2.5f, {2, 3, 2, 3, 2}},
        {"half a step", normal / 2, {0, 1, 0, 1}},
        {"the longest frame", 1.0f / 30, {2, 2, 2}},
        {"no time", 0, {0, 0}},
        {"time running back", -normal, {0, 0}},
    };
    for (const Case& c : cases) {
        BattleClock clock;
        std::vector<int> steps;
        for (size_t frame = 0; frame < c.steps.size(); ++frame) steps.push_back(clock.stepsFor(c.frame));
        EXPECT_EQ(steps, c.steps) << c.name;
    }
}

TEST(BattleClock, TheFastSpeedAddsUpExactlyOverAnHourOfFrames) {
    BattleClock clock;
    long steps = 0;
    for (int frame = 0; frame < 60 * 60 * 60; ++frame) steps += clock.stepsFor(2.5f / 60);
    // 216000 frames of 2.5 steps make 540000, so the carried rest may not drift by even one step.
    EXPECT_EQ(steps, 60L * 60 * 60 * 5 / 2);
}

TEST(BattleClock, SteppersRunInTheirPhaseInTheOrderAdded) {
    BattleClock clock;
    std::vector<std::string> heard;
    int a = 0, b = 0, c = 0;
    clock.add(&a, [&heard](float) { heard.push_back("after a"); });
    clock.add(&b, [&heard](float) { heard.push_back("before b"); }, BattleClock::Phase::kBeforeUpdate);
    // The stepper receives the step length itself, so to_string of the comparison gives "1".
    clock.add(&c, [&heard](float dt) { heard.push_back("after c " + std::to_string(dt == BattleClock::kStep)); });
    clock.startStep();
    heard.push_back("update");
    clock.endStep();
    EXPECT_EQ(heard, (std::vector<std::string>{"before b", "update", "after a", "after c 1"}));
    EXPECT_EQ(clock.getSteps(), 1);
    // A second stepper under a key replaces the first.
    heard.clear();
    clock.add(&a, [&heard](float) { heard.push_back("after a again"); });
    clock.remove(&b);
    step(clock);
    // The replacement under a's key runs after c, so replacing moves a stepper to the end of the
    // order.
    EXPECT_EQ(heard, (std::vector<std::string>{"after c 1", "after a again"}));
    EXPECT_FALSE(clock.has(&b));
    EXPECT_TRUE(clock.has(&a));
}

TEST(BattleClock, SteppersAddedOrRemovedWhileTheyRunTakeEffectFromTheNextStep) {
    BattleClock clock;
    int calls = 0, added = 0, self = 0, late = 0;
    clock.add(&self, [&](float) {
        ++calls;
        // The stepper removes itself and adds another while the clock is going through its
        // steppers, which must neither disturb the current pass nor let the new one run in it.
        clock.remove(&self);
        clock.add(&late, [&added](float) { ++added; });
    });
    step(clock);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(added, 0);
    step(clock);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(added, 1);
    // Added during the board's update, a stepper of the later phase still runs in that step.
    clock.startStep();
    int duringUpdate = 0;
    clock.add(&duringUpdate, [&duringUpdate](float) { ++duringUpdate; });
    clock.endStep();
    EXPECT_EQ(duringUpdate, 1);
}

TEST(BattleClock, ADelayedCallRunsAtTheEndOfTheStepThatReachesItsDelay) {
    struct Case {
        float delay;
        // Steps after the request until it runs: the first only starts the count.
        int steps;
    };
    // The delay is rounded up to whole steps and the starting step comes on top: 0.09 s is 5.4
    // steps, so 6 + 1 = 7, and 0.51 s is 30.6, so 31 + 1 = 32.
    const Case cases[] = {{0, 1}, {BattleClock::kStep, 2}, {0.09f, 7}, {0.51f, 32}};
    for (const Case& c : cases) {
        BattleClock clock;
        int runs = 0;
        clock.runAfter(c.delay, [&runs] { ++runs; });
        step(clock, c.steps - 1);
        EXPECT_EQ(runs, 0) << c.delay;
        step(clock);
        EXPECT_EQ(runs, 1) << c.delay;
        step(clock, 100);
        EXPECT_EQ(runs, 1) << c.delay;
    }
}

TEST(BattleClock, ClearingForgetsStepsSteppersAndDelayedCalls) {
    BattleClock clock;
    int calls = 0;
    clock.add(&calls, [&calls](float) { ++calls; });
    clock.runAfter(0, [&calls] { calls += 100; });
    // Leaves half a step carried over; without the clearing, the half step asked for at the end
    // would complete it and answer 1.
    clock.stepsFor(0.5f / 60);
    step(clock, 2);
    clock.clear();
    step(clock, 3);
    EXPECT_EQ(calls, 102) << "two steps and the delayed call, nothing after the clearing";
    EXPECT_EQ(clock.getSteps(), 3);
    EXPECT_EQ(clock.stepsFor(0.5f / 60), 0) << "the half step before the clearing is gone";
}

}  // namespace
