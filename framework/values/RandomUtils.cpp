/*
 * Sends the draws through randomNumber, so installing or removing a stream redirects the other
 * helpers at once.
 */
#include "framework/values/RandomUtils.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "framework/values/RandomStream.h"

namespace {

long g_seed = 0;
RandomStream* g_stream = nullptr;

}  // namespace

void seedRandom(long seed) {
    g_seed = seed;
    srand48(seed);
}

long getRandomSeed() { return g_seed; }

// The raw pointer is kept, so the stream must be uninstalled before it is destroyed.
void useRandomStream(RandomStream* stream) { g_stream = stream; }

RandomStream* getRandomStream() { return g_stream; }

long randomNumber() { return g_stream ? g_stream->next() : lrand48(); }

// Divides in double: as a float, the largest draw, 2^31 - 1, would round up to 1.
double randomUnit() { return static_cast<double>(randomNumber()) / 2147483648.0; }

bool isRandomBool(float p) { return randomUnit() < p; }

engine::Vec2 getRandPointInPlace(const engine::Vec2& centre, float radius) {
    const double angle = 2 * std::numbers::pi * randomUnit();
    return centre + engine::Vec2(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))) * radius;
}
