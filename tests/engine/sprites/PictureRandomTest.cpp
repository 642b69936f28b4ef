/*
 * Checks that PictureRandom draws never advance the C library's lrand48 sequence, so random
 * numbers for pictures cannot change results that depend on lrand48. It also checks that a seed
 * fixes the sequence and that float and integer draws stay within their bounds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/sprites/PictureRandom.h"

using namespace engine;

namespace {
std::vector<long> lrand48Sequence(int count) {
    std::vector<long> values;
    for (int i = 0; i < count; ++i) values.push_back(lrand48());
    return values;
}
}  // namespace

TEST(PictureRandomTest, DrawingNeverMovesTheRulesGenerator) {
    srand48(1234);
    std::vector<long> undisturbed = lrand48Sequence(20);

    // The same seed restarts lrand48 at the same point, so a difference between the two lists can
    // come only from the 100 draws made before each value.
    srand48(1234);
    std::vector<long> disturbed;
    PictureRandom generator(99);
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 50; ++j) {
            generator.next();
            PictureRandom::global().minusOneToOne();
        }
        disturbed.push_back(lrand48());
    }
    EXPECT_EQ(disturbed, undisturbed);
}

TEST(PictureRandomTest, SameSeedSameSequenceAndValuesInRange) {
    PictureRandom a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t value = a.next();
        EXPECT_EQ(value, b.next());
        // Two seeds may agree on a single draw, so one difference in 100 is enough.
        differs |= value != c.next();
    }
    EXPECT_TRUE(differs);

    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        float f = a.nextFloat();
        EXPECT_GE(f, 0.f);
        EXPECT_LT(f, 1.f);
        float m = a.minusOneToOne();
        EXPECT_GE(m, -1.f);
        EXPECT_LT(m, 1.f);
        int n = a.intInRange(3, 6);
        EXPECT_GE(n, 3);
        EXPECT_LE(n, 6);
        sawLow |= n == 3;
        sawHigh |= n == 6;
    }
    EXPECT_TRUE(sawLow && sawHigh) << "both ends of an integer range are reachable";
    EXPECT_EQ(a.intInRange(5, 5), 5);
    // A reversed range gives its first bound.
    EXPECT_EQ(a.intInRange(5, 2), 5);
}
