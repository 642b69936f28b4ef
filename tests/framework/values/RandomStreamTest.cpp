/*
 * Checks that a RandomStream yields the same sequence as lrand48 for the same seed, and that the
 * random helpers can be switched to such a stream and back. While a stream is installed, the
 * helpers advance it and leave the shared generator's state untouched.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/values/RandomStream.h"
#include "framework/values/RandomUtils.h"

namespace {

TEST(RandomStream, DrawsWhatTheSharedGeneratorDrawsFromTheSameSeed) {
    for (long seed : {0L, 1L, 77L, -5L, 0x12345678L, 0x7fffffffL}) {
        RandomStream stream(seed);
        srand48(seed);
        for (int draw = 0; draw < 100; ++draw) ASSERT_EQ(stream.next(), lrand48()) << seed << " draw " << draw;
    }
}

TEST(RandomStream, AnInstalledStreamTakesTheHelpersDrawsAndLeavesTheSharedGeneratorAlone) {
    seedRandom(9);
    EXPECT_EQ(getRandomSeed(), 9);
    RandomStream stream(getRandomSeed());
    // This twin is never installed; stepping it once per helper call predicts what the installed
    // stream returns.
    RandomStream same(getRandomSeed());
    useRandomStream(&stream);
    EXPECT_EQ(randomNumber(), same.next());
    EXPECT_EQ(randomUnit(), static_cast<double>(same.next()) / 2147483648.0);
    EXPECT_EQ(isRandomBool(0.5f), static_cast<double>(same.next()) / 2147483648.0 < 0.5);
    useRandomStream(nullptr);
    // Nothing above came from the shared generator, which still starts its sequence.
    EXPECT_EQ(randomNumber(), RandomStream(9).next());
}

}  // namespace
