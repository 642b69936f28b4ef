// The engine's own random generator for draws that do not shape a battle (particles,
// decoration, the kill at which a chest drops).
// It never touches the C library's generator, which the game's rules draw from, so a battle
// plays the same with and without drawing.
#pragma once

#include <cstdint>

namespace engine {

class PictureRandom {
public:
    explicit PictureRandom(uint64_t seed = DEFAULT_SEED) { setSeed(seed); }

    // The generator shared by everything that draws.
    static PictureRandom& global();

    void setSeed(uint64_t seed);
    // The next raw 32-bit value (PCG32: 64-bit state, xorshift-rotate output).
    uint32_t next();
    // Uniform in [0, 1).
    float nextFloat() { return static_cast<float>(next() >> 8) * (1.f / 16777216.f); }
    // Uniform in [-1, 1).
    float minusOneToOne() { return nextFloat() * 2.f - 1.f; }
    // Uniform in [low, high).
    float range(float low, float high) { return low + (high - low) * nextFloat(); }
    // Uniform integer in [low, high], both ends included; `low` when the range is empty.
    int intInRange(int low, int high);

    static constexpr uint64_t DEFAULT_SEED = 0x853c49e6748fea9bULL;

private:
    uint64_t m_state = 0;
};

}  // namespace engine
