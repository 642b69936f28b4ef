#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/FacingChoice.h"
#include "framework/values/Geometry.h"

namespace {

// The rule itself, worked out with atan2 for every direction.
int exactChoice(const std::vector<unsigned>& allowed, unsigned threshold, const engine::Vec2& direction) {
    float current = getDirectionByVector(direction);
    while (current < 0) current += 360;
    const float width = static_cast<float>(threshold);
    for (size_t index = 0; index < allowed.size(); ++index) {
        const float angle = static_cast<float>(allowed[index]);
        float lower = angle - width;
        const bool belowUpper = current < angle + width;
        bool holds = false;
        if (lower >= 0) {
            holds = current > lower && belowUpper;
        } else {
            while (lower < 0) lower += 360;
            holds = current > lower || belowUpper;
        }
        if (holds) return static_cast<int>(index);
    }
    return -1;
}

engine::Vec2 towards(double degrees, double length) {
    const double radians = degrees * M_PI / 180;
    return {static_cast<float>(std::cos(radians) * length), static_cast<float>(-std::sin(radians) * length)};
}

struct Windows {
    std::vector<unsigned> allowed;
    unsigned threshold;
};

// Window sets of the unit files and the awkward ones: windows that overlap, that meet, that
// wrap through 0, that reach past a full turn, and none at all.
const Windows kWindows[] = {
    {{0, 45, 90, 135, 180, 225, 270, 315}, 23},
    {{0, 90, 180, 270}, 45},
    {{10, 200}, 30},
    {{350, 5}, 10},
    {{0, 180}, 90},
    {{400}, 50},
    {{90}, 360},
    {{0, 90}, 0},
    {{}, 45},
};

}  // namespace

// Directions that turn a little at a time, as a walking unit's and a tracking tower's do, in
// steps from a thousandth of a degree to a few degrees, both ways round and through 0 and 180,
// get the answer atan2 gives every time.
TEST(FacingChoiceTest, SmallTurnsGetTheAnswerOfTheExactRule) {
    const double steps[] = {0.001, 0.013, 0.37, 2.9, -0.007, -1.3};
    for (const Windows& windows : kWindows) {
        for (double step : steps) {
            FacingChoice facing;
            int mismatches = 0;
            const long count = static_cast<long>(std::ceil(std::min(360.0 / std::fabs(step), 40000.0)));
            for (long turn = 0; turn <= count; ++turn) {
                // Lengths vary as the positions a unit's steps are taken from do.
                const engine::Vec2 direction = towards(-170 + static_cast<double>(turn) * step, 1 + (turn % 7) * 0.5);
                if (facing.choose(windows.allowed, windows.threshold, direction) !=
                    exactChoice(windows.allowed, windows.threshold, direction)) {
                    ++mismatches;
                }
            }
            EXPECT_EQ(mismatches, 0) << windows.allowed.size() << " windows of " << windows.threshold << ", step "
                                     << step;
        }
    }
}

// Every window edge crossed in the finest steps, and directions placed exactly on the axes.
TEST(FacingChoiceTest, EdgesAndAxesGetTheAnswerOfTheExactRule) {
    for (const Windows& windows : kWindows) {
        FacingChoice facing;
        std::vector<double> edges = {0, 90, 180, 270};
        for (unsigned angle : windows.allowed) {
            edges.push_back(angle + windows.threshold);
            edges.push_back(static_cast<double>(angle) - windows.threshold);
        }
        for (double edge : edges) {
            for (int turn = -300; turn <= 300; ++turn) {
                const engine::Vec2 direction = towards(edge + turn * 0.0003, 3);
                EXPECT_EQ(facing.choose(windows.allowed, windows.threshold, direction),
                          exactChoice(windows.allowed, windows.threshold, direction))
                    << "edge " << edge << ", turn " << turn;
            }
        }
        for (const engine::Vec2& axis : {engine::Vec2(1, 0), engine::Vec2(0, -1), engine::Vec2(-1, 0),
                                         engine::Vec2(0, 1), engine::Vec2(-1, -0.0f), engine::Vec2(0, 0)}) {
            EXPECT_EQ(facing.choose(windows.allowed, windows.threshold, axis),
                      exactChoice(windows.allowed, windows.threshold, axis));
        }
    }
}

// A changed set of windows is not answered from the arcs of the old one.
TEST(FacingChoiceTest, ForgetsTheOldWindows) {
    FacingChoice facing;
    const engine::Vec2 right(1, 0);
    EXPECT_EQ(facing.choose({0, 180}, 45, right), 0);
    facing.forget();
    EXPECT_EQ(facing.choose({180, 0}, 45, right), 1);
    facing.forget();
    EXPECT_EQ(facing.choose({90}, 45, right), -1);
}
