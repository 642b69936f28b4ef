/*
 * Enciphers and deciphers one block of two words in place, and converts 16 bytes of text to and
 * from the four key words.
 */
#include "storage/Xtea.h"

namespace xtea {

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr int kCycles = 32;
constexpr size_t kKeyBytes = 16;

uint32_t mix(uint32_t value, uint32_t sum, uint32_t keyWord) {
    return ((value << 4) ^ (value >> 5)) + (value ^ sum) + keyWord;
}

}  // namespace

void crypt(Block& block, const Key& key) {
    uint32_t sum = 0;
    for (int i = 0; i < kCycles; ++i) {
        block[0] += mix(block[1], sum, key[sum & 3]);
        sum += kDelta;
        // Uses the half just changed and the advanced sum, so the order of these three steps is
        // part of the cipher.
        block[1] += mix(block[0], sum, key[(sum >> 11) & 3]);
    }
}

void decrypt(Block& block, const Key& key) {
    // Starts from the sum crypt ends with, 0xC6EF3720 after wrapping, and undoes its steps
    // backwards.
    uint32_t sum = kDelta * static_cast<uint32_t>(kCycles);
    for (int i = 0; i < kCycles; ++i) {
        block[1] -= mix(block[0], sum, key[(sum >> 11) & 3]);
        sum -= kDelta;
        block[0] -= mix(block[1], sum, key[sum & 3]);
    }
}

void convertKeyToXtea(const std::string& text, Key& key) {
    key.fill(0);
    for (size_t i = 0; i < kKeyBytes && i < text.size(); ++i) {
        // "ABCD" gives the first word 0x44434241.
        key[i / 4] |= static_cast<uint32_t>(static_cast<uint8_t>(text[i])) << (8 * (i % 4));
    }
}

void convertKeyFromXtea(std::string& text, const Key& key) {
    text.assign(kKeyBytes, '\0');
    for (size_t i = 0; i < kKeyBytes; ++i) text[i] = static_cast<char>((key[i / 4] >> (8 * (i % 4))) & 0xff);
}

}  // namespace xtea
