/*
 * Checks the geometry and random helpers against small cases whose answers can be worked out by
 * hand. Direction tests go from vector to angle and back, so both conversions must agree on the
 * same sign convention. The random tests reseed the process-wide lrand48 generator before a draw,
 * which makes the next helper call predictable.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/values/Geometry.h"
#include "framework/values/RandomUtils.h"

using engine::Vec2;

TEST(Geometry, DirectionsGrowClockwise) {
    struct Case {
        Vec2 v;
        float degrees;
    };
    // With y pointing up, (0, -1) is 90 and (0, 1) is -90. The left direction is expected as -180,
    // not 180, so the sign at the seam matters.
    const Case cases[] = {{{1, 0}, 0}, {{0, -1}, 90}, {{0, 1}, -90}, {{-1, 0}, -180}};
    for (const Case& c : cases) {
        EXPECT_NEAR(getDirectionByVector(c.v), c.degrees, 1e-4) << c.degrees;
        const Vec2 back = getVectorByDirection(c.degrees);
        EXPECT_NEAR(back.x, c.v.x, 1e-6) << c.degrees;
        EXPECT_NEAR(back.y, c.v.y, 1e-6) << c.degrees;
    }
    // The result is the second direction minus the first: -90 - 0 = -90 here, and 0 - (-90) = 90
    // with the arguments swapped.
    EXPECT_NEAR(getAngle({1, 0}, {0, 1}), -90, 1e-4);
    EXPECT_NEAR(getAngle({0, 1}, {1, 0}), 90, 1e-4);
    EXPECT_NEAR(getAngle({1, 1}, {2, 2}), 0, 1e-4);
}

TEST(Geometry, LerpDegreesTakesTheShortWay) {
    struct Case {
        float a, b, t, expected;
    };
    // From 350 to 10 the short way is +20, so a quarter of it gives 355. Results are brought into
    // [0, 360), hence -90 reads as 270. Two full turns are not treated as no turn: halfway from 0
    // to 720 is 180.
    const Case cases[] = {
        {0, 90, 0.5f, 45}, {350, 10, 0.5f, 0}, {10, 350, 0.5f, 0}, {350, 10, 0.25f, 355},
        {90, 0, 1, 0}, {-90, 0, 0, 270}, {0, 720, 0.5f, 180},
    };
    for (const Case& c : cases) {
        const float r = lerpDegrees(c.a, c.b, c.t);
        EXPECT_NEAR(r, c.expected, 1e-3) << c.a << " " << c.b << " " << c.t;
        EXPECT_GE(r, 0.f);
        EXPECT_LT(r, 360.f);
    }
}

TEST(Geometry, Distances) {
    EXPECT_FLOAT_EQ(getDistance({0, 5}, {-1, 0}, {1, 0}), 5);
    EXPECT_FLOAT_EQ(getDistance({10, -3}, {0, 0}, {1, 0}), 3);  // infinite line, beyond b
    EXPECT_FLOAT_EQ(distanse_pointToLineSegment({0, 0}, {10, 0}, {5, 4}), 4);
    // A point level with the end of the segment still counts as beside it; just past the end the
    // result jumps to 1e37.
    EXPECT_FLOAT_EQ(distanse_pointToLineSegment({0, 0}, {10, 0}, {10, 4}), 4);
    EXPECT_EQ(distanse_pointToLineSegment({0, 0}, {10, 0}, {11, 0}), 1e37f);  // not the nearer end
    EXPECT_EQ(distanse_pointToLineSegment({0, 0}, {10, 0}, {-0.5f, 1}), 1e37f);
}

TEST(Geometry, PointsOnACircle) {
    std::vector<Vec2> points(10);
    computePointsByRadius(points, 2, 4, 90);
    ASSERT_EQ(points.size(), 4u);
    // The start angle 90 is straight up and the points go on counterclockwise, opposite to
    // getDirectionByVector.
    const Vec2 expected[] = {{0, 2}, {-2, 0}, {0, -2}, {2, 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(points[i].x, expected[i].x, 1e-5) << i;
        EXPECT_NEAR(points[i].y, expected[i].y, 1e-5) << i;
    }
    computePointsByRadius(points, 1, 0, 0);
    EXPECT_TRUE(points.empty());
}

TEST(Random, DrawsFromLrand48) {
    srand48(1);
    const double u = static_cast<double>(lrand48()) / 2147483648.0;
    // Reseeding replays the draw that produced u, so each helper must use exactly that one value.
    srand48(1);
    EXPECT_DOUBLE_EQ(random(2.0, 6.0), 2.0 + 4.0 * u);
    srand48(1);
    EXPECT_EQ(isRandomBool(static_cast<float>(u) + 0.01f), true);
    srand48(1);
    EXPECT_EQ(isRandomBool(static_cast<float>(u) - 0.01f), false);
    for (int i = 0; i < 20; ++i) {
        const Vec2 p = getRandPointInPlace({10, 10}, 5);
        EXPECT_NEAR(p.distance({10, 10}), 5, 1e-4);  // on the circle, not inside it
    }
}
