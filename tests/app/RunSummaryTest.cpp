/*
 * Checks that a run summary counts director ticks from start onwards and reports the run as a
 * single line of JSON.
 */
#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/RunSummary.h"
#include "engine/scene/Scheduler.h"

namespace {

using app_test::AppTest;

using RunSummaryTest = AppTest;

TEST_F(RunSummaryTest, CountsDirectorStepsInScaledTime) {
    engine::Director& director = engine::Director::getInstance();
    RunSummary summary(3, kGameModeHard);
    director.tick(1.f / 60);
    EXPECT_EQ(summary.getFrames(), 0) << "nothing counts before start";
    summary.start();
    director.getScheduler()->setTimeScale(2);
    // 30 ticks of 1/60 s make half a second, which the time scale of 2 doubles to 1.0 simulated
    // second; the frame count stays at 30.
    for (int i = 0; i < 30; ++i) director.tick(1.f / 60);
    EXPECT_EQ(summary.getFrames(), 30);
    EXPECT_NEAR(summary.getSimulatedSeconds(), 1.0, 1e-4);
}

TEST_F(RunSummaryTest, JsonLineHoldsEveryField) {
    RunSummary summary(7, kGameModeNormal);
    summary.result = "win";
    summary.stars = 3;
    const std::string line = summary.json();
    // rfind from position 0 can match only at the very beginning, so this also fixes the order of
    // the leading fields.
    EXPECT_EQ(line.rfind("{\"level\":7,\"mode\":\"normal\",\"result\":\"win\",\"stars\":3,\"lives_left\":0,", 0), 0u)
        << line;
    // start was not called, so frames and simulated seconds are zero.
    for (const char* field : {"\"waves\":", "\"creeps_killed\":", "\"silver_earned\":", "\"silver_spent\":",
                              "\"towers_built\":", "\"lives_lost\":0", "\"lives_lost_by_wave\":\"\"", "\"frames\":0", "\"simulated_seconds\":0.000", "\"wall_seconds\":"})
        EXPECT_NE(line.find(field), std::string::npos) << field;
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

}  // namespace
