/*
 * Steps a 64-bit linear congruential state and scrambles the value from before each step into 32
 * bits, so the same seed and order of calls replay the same sequence.
 */
#include "engine/sprites/PictureRandom.h"

namespace engine {

namespace {
constexpr uint64_t MULTIPLIER = 6364136223846793005ULL;
constexpr uint64_t INCREMENT = 1442695040888963407ULL;
}  // namespace

PictureRandom& PictureRandom::global() {
    static PictureRandom generator;
    return generator;
}

void PictureRandom::setSeed(uint64_t seed) {
    m_state = 0;
    next();
    m_state += seed;
    next();
}

uint32_t PictureRandom::next() {
    uint64_t old = m_state;
    m_state = old * MULTIPLIER + INCREMENT;
    auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<uint32_t>(old >> 59u);
    // The mask turns a rotation of 0 into a left shift of 0; shifting by 32 would be undefined.
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int PictureRandom::intInRange(int low, int high) {
    if (high <= low) return low;
    // Worked out in 64 bits, as the full int range has a span of 2^32.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
    return static_cast<int>(low + static_cast<int64_t>(next() % span));
}

}  // namespace engine
