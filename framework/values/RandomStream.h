// A stream of draws from the C library's 48-bit generator with a state of its own, so that what it draws does not depend on who else draws.
#pragma once

class RandomStream {
public:
    // Seeded as srand48 seeds the shared generator: the same seed gives the draws lrand48 would.
    explicit RandomStream(long seed = 0) { this->seed(seed); }
    void seed(long seed);
    // The next draw, as lrand48's: uniform in [0, 2^31).
    long next();

private:
    unsigned short m_state[3] = {};
};
