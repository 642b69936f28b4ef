/*
 * Checks that a list of points becomes a sequence of moves whose durations follow from distance
 * and speed.
 */
#include <gtest/gtest.h>

#include "engine/actions/ActionMove.h"
#include "framework/actions/RouteAction.h"

TEST(RouteAction, OneMovePerLegTimedBySpeed) {
    const auto route = createRouteAction({{0, 0}, {30, 40}, {30, 0}}, 10);
    ASSERT_TRUE(route);
    ASSERT_EQ(route->getActions().size(), 2u);
    // The first leg is 50 long (30 across, 40 up), so speed 10 takes 5 seconds; the second is 40
    // long and takes 4.
    EXPECT_FLOAT_EQ(route->getActions()[0]->getDuration(), 5);
    EXPECT_FLOAT_EQ(route->getActions()[1]->getDuration(), 4);
    EXPECT_FLOAT_EQ(route->getDuration(), 9);
    EXPECT_NE(dynamic_cast<engine::MoveTo*>(route->getActions()[1].get()), nullptr);
    EXPECT_TRUE(createRouteAction({{1, 1}}, 10)->getActions().empty());
    // A non-positive speed must not produce infinite or NaN durations.
    EXPECT_FLOAT_EQ(createRouteAction({{0, 0}, {1, 0}}, 0)->getDuration(), 0);
}
