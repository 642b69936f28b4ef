#include "framework/values/RandomStream.h"

#include <cstdlib>

namespace {

// srand48 puts the seed above this fixed low word.
constexpr unsigned short kSeedLowWord = 0x330E;

}  // namespace

void RandomStream::seed(long seed) {
    const auto bits = static_cast<unsigned long>(seed);
    m_state[0] = kSeedLowWord;
    m_state[1] = static_cast<unsigned short>(bits & 0xFFFF);
    m_state[2] = static_cast<unsigned short>((bits >> 16) & 0xFFFF);
}

long RandomStream::next() { return nrand48(m_state); }
