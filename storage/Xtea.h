// The 64-bit block cipher with which stored balances are kept from plain sight.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace xtea {

// Left half, right half.
using Block = std::array<uint32_t, 2>;
using Key = std::array<uint32_t, 4>;

// 32 cycles of the game's own mixing step (the two parts of the mix are added, not XOR-ed as in
// the published cipher); decrypt undoes crypt exactly.
void crypt(Block& block, const Key& key);
void decrypt(Block& block, const Key& key);

// Word i = bytes 4i .. 4i+3 of the text, little-endian; bytes past the end count as 0.
void convertKeyToXtea(const std::string& text, Key& key);
// The four words written back as 16 bytes.
void convertKeyFromXtea(std::string& text, const Key& key);

}  // namespace xtea
