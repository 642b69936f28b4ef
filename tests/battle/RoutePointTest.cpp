/*
 * Checks how a RoutePoint keeps its link to a position stored elsewhere when it is copied, moved
 * or assigned to, and how getDynamic finds that position.
 */
#include <gtest/gtest.h>

#include "battle/RoutePoint.h"

namespace {

class RoutePointTest : public ::testing::Test {
protected:
    // The resolver is shared by all points and one test's captures this fixture, so it must not
    // outlive the test.
    void TearDown() override { RoutePoint::setResolver(nullptr); }
    engine::Vec2 stored{7, 8};
};

TEST_F(RoutePointTest, CopyKeepsAndMoveClearsTheDynamicLink) {
    RoutePoint source(engine::Vec2(1, 2));
    source.trigger = 3;
    source.message = "a:1";
    // Linking a point also marks it dynamic.
    source.setDynamicPoint(&stored);

    RoutePoint copy(source);
    EXPECT_TRUE(copy.isDynamic());
    EXPECT_EQ(copy.getDynamicPoint(), &stored);
    EXPECT_TRUE(source.isDynamic());

    RoutePoint moved(std::move(source));
    EXPECT_EQ(moved.getDynamicPoint(), &stored);
    EXPECT_EQ(moved.trigger, 3);
    EXPECT_EQ(moved.message, "a:1");
    EXPECT_FALSE(source.isDynamic());  // NOLINT(bugprone-use-after-move): moving is defined to clear
    EXPECT_EQ(source.getDynamicPoint(), nullptr);
}

TEST_F(RoutePointTest, AssigningAVectorReplacesThePositionOnly) {
    RoutePoint point;
    point.radius = 4;
    point.setDynamicPoint(&stored);
    point = engine::Vec2(3, 4);
    EXPECT_EQ(point.position, engine::Vec2(3, 4));
    EXPECT_EQ(point.radius, 4);
    EXPECT_TRUE(point.isDynamic());
}

TEST_F(RoutePointTest, GetDynamicAsksTheResolverAndFallsBackToThePosition) {
    RoutePoint point(engine::Vec2(1, 1));
    point.setDynamic(true);
    // No resolver is set yet, so there is no link to follow.
    EXPECT_EQ(point.getDynamic(), engine::Vec2(1, 1));

    RoutePoint::setResolver([this](RoutePoint& p) { p.setDynamicPoint(&stored); });
    EXPECT_EQ(point.getDynamic(), engine::Vec2(7, 8));
    // The point holds the address, not a copy, so the new value shows at once.
    stored = {9, 9};
    EXPECT_EQ(point.getDynamic(), engine::Vec2(9, 9));
}

}  // namespace
