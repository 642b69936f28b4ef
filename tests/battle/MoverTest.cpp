/*
 * Drives a Mover by hand and checks how it turns, walks and calls back. A direction comes from
 * setDirection or from a jump by setLocation or setRoute, and is matched against windows around
 * the allowed angles. A route is set first and then consumed by update, which drops passed points,
 * fires their triggers and ends with the finish callback. Here y grows upwards while angles run
 * clockwise, so 90 is down and 270 is up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "battle/Mover.h"
#include "framework/values/RandomUtils.h"

namespace {

// The direction vector of a screen angle in degrees (clockwise, 0 = rightwards).
engine::Vec2 towards(float degrees) {
    const float radians = degrees * static_cast<float>(M_PI) / 180.0f;
    // The y part is negated because y grows upwards: 90 degrees gives about (0, -1), straight
    // down.
    return {std::cos(radians), -std::sin(radians)};
}

RoutePoints pointsAt(std::initializer_list<engine::Vec2> positions) {
    RoutePoints points;
    for (const auto& position : positions) points.emplace_back(position);
    return points;
}

class MoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // setRoute and getRandomAngle draw random numbers, so a fixed seed makes the runs repeat.
        seedRandom(7);
        mover.setAllowAngles({0, 90, 180, 270});
        // 45 to either side of four angles 90 apart makes windows that meet without overlapping: 0
        // owns 315 to 45, 90 owns 45 to 135.
        mover.setAngleThresold(45);
    }
    Mover mover;
};

TEST_F(MoverTest, PicksTheAllowedAngleWhoseWindowHoldsTheDirection) {
    const struct {
        float direction;
        unsigned expected;
    } cases[] = {
        {30, 0}, {-30, 0}, {10, 0}, {100, 90}, {134, 90}, {200, 180}, {300, 270}, {-90, 270}, {-44, 0}, {46, 90},
    };
    for (const auto& c : cases) {
        // 999 is no expected result, so a case passes when setDirection really picked the angle.
        // For -44 that is 316, inside 315..45, hence 0.
        mover.setCurrentAngle(999);
        mover.setDirection(towards(c.direction));
        EXPECT_EQ(mover.getCurrentAngle(), c.expected) << c.direction;
    }
}

TEST_F(MoverTest, DirectionOnAWindowEdgeMatchesNothing) {
    // 45 is the shared edge of the windows of 0 and 90, and both leave it out, so the 180 set here
    // has to survive.
    mover.setCurrentAngle(180);
    mover.setDirection({1, -1});  // exactly 45 degrees
    EXPECT_EQ(mover.getCurrentAngle(), 180u);
}

TEST_F(MoverTest, WindowsWrapThroughZeroForEveryAngleBelowTheThreshold) {
    mover.setAllowAngles({10, 200});
    mover.setAngleThresold(30);
    mover.setDirection(towards(-15));  // 345 lies in 340..40
    EXPECT_EQ(mover.getCurrentAngle(), 10u);
    mover.setDirection(towards(180));
    EXPECT_EQ(mover.getCurrentAngle(), 200u);
    mover.setDirection(towards(100));  // in no window
    EXPECT_EQ(mover.getCurrentAngle(), 200u);
}

TEST_F(MoverTest, ZeroThresholdOrNoAnglesNeverTurn) {
    mover.setAngleThresold(0);
    mover.setDirection(towards(90));
    EXPECT_EQ(mover.getCurrentAngle(), 0u);
    Mover bare;
    bare.setAngleThresold(45);
    bare.setDirection(towards(180));
    EXPECT_EQ(bare.getCurrentAngle(), 0u);
    EXPECT_EQ(bare.getRandomAngle(), 0.0f);
}

TEST_F(MoverTest, VerticalStepsHaveHalfTheLength) {
    // Targets 10000 away keep the random shift of the points from tilting the step noticeably. In
    // one second velocity 10 covers 10 sideways but 5 up or down.
    const struct {
        engine::Vec2 target;
        float expected;
    } cases[] = {{{0, -10000}, 5}, {{0, 10000}, 5}, {{10000, 0}, 10}, {{-10000, 0}, 10}};
    for (const auto& c : cases) {
        Mover walker;
        walker.setVelocity(10);
        walker.setRoute(pointsAt({{0, 0}, c.target}));
        const engine::Vec2 start = walker.getPosition();
        walker.update(1);
        EXPECT_NEAR(walker.getPosition().distance(start), c.expected, 0.01) << c.target.x << "x" << c.target.y;
    }
}

TEST_F(MoverTest, SetRouteJittersWithinTwoUnitsAndJumpsToTheStart) {
    mover.setLocation({-1000, 100});
    // Set after setLocation, which can turn the mover itself. The jump from x = -1000 to about 100
    // then points right and must replace 90 by 0.
    mover.setCurrentAngle(90);
    mover.setRoute(pointsAt({{100, 100}, {200, 100}}));
    ASSERT_EQ(mover.getRoute().size(), 2u);
    for (const RoutePoint& point : mover.getRoute()) {
        EXPECT_LE(std::fabs(point.position.y - 100), 2.0f);
    }
    EXPECT_EQ(mover.getPosition(), mover.getRoute().front().position);
    EXPECT_EQ(mover.getCurrentAngle(), 0u);
}

TEST_F(MoverTest, OnePointRouteFinishesOnTheFirstStep) {
    int finished = 0;
    mover.setOnFinish([&] { ++finished; });
    mover.setVelocity(1);
    // The jump itself turns the unit too: coming from below it faces up.
    mover.setLocation({50, -1000});
    mover.setRoute(pointsAt({{50, 50}}));
    EXPECT_EQ(mover.getCurrentAngle(), 270u);
    EXPECT_NEAR(mover.getPosition().x, 50, 2);
    // The jump does not finish the route; the first update does, and a later one must not report
    // it again.
    EXPECT_EQ(finished, 0);
    mover.update(0.1f);
    EXPECT_TRUE(mover.getRoute().empty());
    EXPECT_EQ(finished, 1);
    mover.update(0.1f);
    EXPECT_EQ(finished, 1);
}

TEST_F(MoverTest, EmptyRouteFinishesAtOnce) {
    int finished = 0;
    mover.setOnFinish([&] { ++finished; });
    mover.setRoute({});
    EXPECT_EQ(finished, 1);
}

TEST_F(MoverTest, LongStepPassesSeveralPointsAndFiresEachTriggerOnce) {
    RoutePoints route = pointsAt({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1000, 0}});
    for (size_t i = 0; i < 4; ++i) {
        route[i].trigger = 1;
        route[i].radius = 10;
        route[i].message = "p" + std::to_string(i);
    }
    std::vector<std::string> messages;
    mover.setTrigerNotifier([&](const std::string& message) { messages.push_back(message); });
    mover.setVelocity(100);
    mover.setRoute(route);
    // One step of 100 runs past the four close points, even when shifted, and leaves the one near
    // 1000. Each passed point spends its single trigger, in route order.
    mover.update(1);
    EXPECT_EQ(mover.getRoute().size(), 1u);
    EXPECT_EQ(messages, (std::vector<std::string>{"p0", "p1", "p2", "p3"}));
}

TEST_F(MoverTest, TriggerCountLimitsFiringsToThatManyFrames) {
    RoutePoints route = pointsAt({{0, 0}, {1000, 0}});
    route[1].trigger = 2;
    // The radius covers the whole route, so the mover is in range in all five frames; the count of
    // 2 runs out after two of them.
    route[1].radius = 5000;
    int fired = 0;
    mover.setTrigerNotifier([&](const std::string&) { ++fired; });
    mover.setVelocity(1);
    mover.setRoute(route);
    for (int frame = 0; frame < 5; ++frame) mover.update(1);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(mover.getRoute().front().trigger, 0);
}

TEST_F(MoverTest, ReportsEveryPositionChangeWithItsDirection) {
    std::vector<engine::Vec2> directions;
    mover.setOnChangePosition([&](const engine::Vec2&, const engine::Vec2& direction) { directions.push_back(direction); });
    // This first call is reported too, so the list has two entries. The second move, (0, -3), is
    // handed over normalised as (0, -1).
    mover.setLocation({0, 0});
    mover.setLocation({0, -3});
    ASSERT_EQ(directions.size(), 2u);
    EXPECT_EQ(directions[1], engine::Vec2(0, -1));
    EXPECT_EQ(mover.getCurrentAngle(), 90u);
}

TEST_F(MoverTest, LoadAppendsAnglesAndTruncatesTheThreshold) {
    pugi::xml_document doc;
    doc.load_string("<mover><params><allowangles value='45,135'/><thresold value='22.9'/></params></mover>");
    mover.load(doc.first_child());
    EXPECT_EQ(mover.getAllowAngles(), (std::vector<unsigned>{0, 90, 180, 270, 45, 135}));
    EXPECT_EQ(mover.getAngleThresold(), 22u);
    // Every angle in the list is a multiple of 45, so the remainder is 0 whichever one is drawn.
    const float angle = mover.getRandomAngle();
    EXPECT_EQ(std::fmod(angle, 45.0f), 0.0f);
}

TEST_F(MoverTest, AThresholdOutOfRangeReadsAsZero) {
    // A threshold of 4294967295 (1e999 clamped) made every turn wrap its window 8 million times.
    const std::pair<const char*, unsigned> cases[] = {{"1e999", 0}, {"-2147483649", 0}, {"-5", 0}, {"360", 360}};
    for (const auto& [text, thresold] : cases) {
        SCOPED_TRACE(text);
        pugi::xml_document doc;
        doc.load_string((std::string("<mover><params><thresold value='") + text + "'/></params></mover>").c_str());
        Mover fresh;
        fresh.load(doc.first_child());
        EXPECT_EQ(fresh.getAngleThresold(), thresold);
    }
}

}  // namespace
