#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rewards/RouletteSpin.h"

namespace {

// Turns until the wheel stops, at most `frames` frames; the frames it took, -1 when it did not.
int framesToStop(RouletteSpin& spin, float dt, int frames, float* rotation = nullptr) {
    float angle = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        angle = spin.step(angle, dt, 8).rotation;
        if (rotation) *rotation = angle;
        if (!spin.isTurning()) return frame;
    }
    return -1;
}

}  // namespace

TEST(RouletteSpin, TheSectorUnderThePointerForAnyAngleAndCount) {
    struct Case {
        float rotation;
        int sectors;
        int sector;
    };
    const Case cases[] = {
        {-100, 8, 2},    // x = 22 + 100 = 122
        {0, 8, 0},       // x = 22
        {-337.9f, 8, 7}, // x = 359.9
        {-338.1f, 8, 0}, // x = 360.1 wraps to 0.1
        {500, 8, 5},     // a positive angle: x = -478 wraps to 242
        {-820, 8, 2},    // more than a turn: as -100
        {-334, 7, 6},    // 7 sectors of 51 degrees: x = 359 gives 7, one past the last
        {-40, 1, 0},
        {-40, 0, 0},     // no count: one sector
        {-40, 400, 40},  // more than 360: 360 sectors of one degree, x = 0 + 40
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RouletteSpin::sectorAt(c.rotation, c.sectors), c.sector) << c.rotation << " " << c.sectors;
    }
}

TEST(RouletteSpin, FullSpeedThenAnEvenSlowingToAStop) {
    RouletteSpin spin(1.f, 2.f, 120.f);
    float rotation = 0;
    const int frames = framesToStop(spin, 0.25f, 100, &rotation);
    // Full speed ends in frame 4, which already slows to 105; 15 less each frame, 0 in frame 11.
    EXPECT_EQ(frames, 11);
    // 4 * 30 + 0.25 * (105 + 90 + 75 + 60 + 45 + 30 + 15) = 120 + 105; the rotation stays in (-360, 0].
    EXPECT_NEAR(rotation, -225.f, 0.01f);
}

TEST(RouletteSpin, ABorderPassingThePointerClicks) {
    RouletteSpin spin(10.f, 1.f, 60.f);
    EXPECT_TRUE(spin.step(-20.f, 0.1f, 8).crossedBorder);   // -20 to -26 passes -22.5
    EXPECT_FALSE(spin.step(-23.f, 0.1f, 8).crossedBorder);  // -23 to -29
    EXPECT_TRUE(spin.step(-335.f, 0.1f, 8).crossedBorder);  // passes -337.5
    EXPECT_FALSE(spin.step(-355.f, 0.1f, 8).crossedBorder); // a full turn is no border
    EXPECT_NEAR(spin.step(-355.f, 0.1f, 8).rotation, -1.f, 1e-3f);
}

TEST(RouletteSpin, DamagedSpinValuesStopTheWheelWhenFullSpeedEnds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float fullSpeed, slowing, speed, dt;
        int frames;
    };
    const Case cases[] = {
        {1, -2, 100, 0.25f, 4},  // a negative slowing time would speed the wheel up for ever
        {1, 0, 100, 0.25f, 4},
        {0, 0, 100, 0.f, 1},     // 0 / 0 would be NaN
        {1, nan, 100, 0.25f, 4},
        {inf, 2, 100, 0.25f, 1},  // a full speed that would never end
        {nan, 2, 100, 0.25f, 1},
        {1, 2, inf, 0.25f, 0},
        {1, 2, nan, 0.25f, 0},
    };
    for (const Case& c : cases) {
        RouletteSpin spin(c.fullSpeed, c.slowing, c.speed);
        const int frames = spin.isTurning() ? framesToStop(spin, c.dt, 1000) : 0;
        EXPECT_EQ(frames, c.frames) << c.fullSpeed << " " << c.slowing << " " << c.speed << " " << c.dt;
        EXPECT_TRUE(std::isfinite(spin.speed()));
    }
}
