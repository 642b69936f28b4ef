/*
 * Checks the block cipher and the conversion between key text and key words. Known blocks pin the
 * exact output, which a round trip alone could not do, because a changed mixing step that still
 * undoes itself would pass. The key tests fix the byte order, the padding and the cut at 16 bytes.
 */
#include <gtest/gtest.h>

#include "storage/CipherKey.h"
#include "storage/Xtea.h"

using xtea::Block;
using xtea::Key;

namespace {

struct KnownBlock {
    Block plain;
    Key key;
    Block enciphered;
};

// Worked out by hand-following the game's mixing step (sums of the two mix parts); the
// published cipher gives other values for the same inputs.
const KnownBlock kKnown[] = {
    {{0, 0}, {0, 0, 0, 0}, {0xE59622AAu, 0x45F3616Cu}},
    {{0x01234567u, 0x89ABCDEFu}, {1, 2, 3, 4}, {0x48ECB550u, 0x3FC7735Eu}},
    {{0xFFFFFFFFu, 0xFFFFFFFFu}, {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}, {0x42D22A7Bu, 0x9A769C54u}},
};

}  // namespace

TEST(Xtea, EnciphersWithTheGamesMixingStepAndDeciphersBack) {
    for (const KnownBlock& known : kKnown) {
        Block block = known.plain;
        // Both functions change the block in place, so one variable goes through both directions.
        xtea::crypt(block, known.key);
        EXPECT_EQ(block, known.enciphered);
        xtea::decrypt(block, known.key);
        EXPECT_EQ(block, known.plain);
    }
    // The published cipher's answer for the zero block and key is not ours.
    EXPECT_NE(kKnown[0].enciphered, (Block{0xDEE9D4D8u, 0xF7131ED9u}));
}

TEST(Xtea, BlocksRoundTripAndEveryKeyWordMatters) {
    const Key base{0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u};
    Block reference{12345u, 0};
    xtea::crypt(reference, base);
    for (int word = 0; word < 4; ++word) {
        Key changed = base;
        // Flipping a single bit is enough: a key word that the cipher never used would leave the
        // result equal to the reference.
        changed[word] ^= 1;
        Block block{12345u, 0};
        xtea::crypt(block, changed);
        EXPECT_NE(block, reference) << "key word " << word;
    }
    for (uint32_t value : {0u, 1u, 999999u, 0x80000000u, 0xFFFFFFFFu}) {
        // The second half is the complement of the first, so the two halves always differ and
        // swapping them would be noticed.
        Block block{value, ~value};
        xtea::crypt(block, xtea::balanceKey());
        xtea::decrypt(block, xtea::balanceKey());
        EXPECT_EQ(block, (Block{value, ~value}));
    }
}

TEST(XteaKey, TextBytesBecomeLittleEndianWordsPaddedWithZero) {
    struct Case {
        std::string text;
        Key key;
    };
    // The first character is the lowest byte: "abcd" gives 0x64636261. Of the 19 characters in the
    // long text, "XYZ" is dropped. The byte 0xFF must not be sign-extended, or it would spill into
    // the higher bytes.
    const Case cases[] = {
        {"", {0, 0, 0, 0}},
        {"abcd", {0x64636261u, 0, 0, 0}},
        {"abcde", {0x64636261u, 0x65u, 0, 0}},
        {"0123456789abcdefXYZ", {0x33323130u, 0x37363534u, 0x62613938u, 0x66656463u}},
        {std::string("\xff\x00\x01", 3), {0x0100FFu, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Filled with nines so that a word the conversion fails to write shows up.
        Key key{9, 9, 9, 9};
        xtea::convertKeyToXtea(c.text, key);
        EXPECT_EQ(key, c.key) << c.text;
        std::string back = "stale";
        xtea::convertKeyFromXtea(back, key);
        std::string expected = c.text.substr(0, 16);
        // The way back gives 16 bytes with the padding kept, so "abcde" returns followed by eleven
        // zero bytes.
        expected.resize(16, '\0');
        EXPECT_EQ(back, expected);
    }
}

TEST(XteaKey, BalanceKeyComesFromTheFixedSetting) {
    Key expected{};
    xtea::convertKeyToXtea(xtea::kBalanceKeyText, expected);
    EXPECT_EQ(xtea::balanceKey(), expected);
    EXPECT_NE(expected, (Key{0, 0, 0, 0}));
}
