// Random draws of the game, all from the C library's 48-bit generator: the shared one, or the
// stream installed in its place (the running battle's own, so that its draws follow its seed
// whatever else draws meanwhile).
#pragma once

#include "engine/core/Vec2.h"

class RandomStream;

// Seeds the shared generator and keeps the seed as the run's.
void seedRandom(long seed);
// The seed the run was given (0 before any).
long getRandomSeed();
// The draws below come from `stream` while it is installed (not owned); null: the shared
// generator again.
void useRandomStream(RandomStream* stream);
RandomStream* getRandomStream();

// The next draw, as lrand48's: uniform in [0, 2^31).
long randomNumber();
// randomNumber() / 2^31: uniform in [0, 1).
double randomUnit();

// a + (b - a) * u.
template <class T>
T random(T a, T b) {
    return static_cast<T>(a + (b - a) * randomUnit());
}

// True with probability p.
bool isRandomBool(float p);
// A point on the circle of `radius` around `centre` (on it, not inside it).
engine::Vec2 getRandPointInPlace(const engine::Vec2& centre, float radius);
