/*
 * Maps the generator's integers, 0 to 2^31 - 1, to fractions below 1, and builds chances and
 * circle points from them.
 */
#include "framework/RandomUtils.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

double randomUnit() { return static_cast<double>(lrand48()) / 2147483648.0; }

// The draw is below 1, so a p of 1 always succeeds and a p of 0 never does.
bool isRandomBool(float p) { return randomUnit() < p; }

engine::Vec2 getRandPointInPlace(const engine::Vec2& centre, float radius) {
    const double angle = 2 * std::numbers::pi * randomUnit();
    return centre + engine::Vec2(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))) * radius;
}
