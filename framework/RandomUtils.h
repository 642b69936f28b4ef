// Random draws of the game, all from the C library's 48-bit generator.
#pragma once

#include "engine/Vec2.h"

// lrand48() / 2^31: uniform in [0, 1).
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
