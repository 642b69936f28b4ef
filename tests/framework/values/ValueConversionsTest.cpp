/*
 * Checks the conversions between text and the values used in data files: points, sizes,
 * rectangles, numbers, flags, colours and blend modes. Most tests run a table of texts through one
 * reader, and several write a value with toStr and read it back. Point prefixes depend on the
 * design resolution of the shared view, so those tests use a fixture that sets it. Ranges such as
 * "10..20" draw from lrand48, so the tests that need a known value seed it first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <locale>
#include <sstream>
#include <limits>

#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "framework/values/ValueConversions.h"

using engine::Vec2;

namespace {

// A design area of 1000 x 500 so that every prefix gives a distinct, checkable result.
class PointConversion : public ::testing::Test {
protected:
    void SetUp() override { view()->setDesignResolutionSize(1000, 500, engine::ResolutionPolicy::SHOW_ALL); }
    // The view belongs to the Director singleton and outlives the test, so the size is put back
    // for whatever runs next.
    void TearDown() override { view()->setDesignResolutionSize(1366, 768, engine::ResolutionPolicy::SHOW_ALL); }
    static engine::GLView* view() { return engine::Director::getInstance().getOpenGLView(); }
};

}  // namespace

TEST_F(PointConversion, EveryPrefixAndOffset) {
    struct Case {
        const char* text;
        Vec2 expected;
    };
    // An edge prefix adds an offset: "right:-20x40" is 1000 - 20 = 980. "frame:" multiplies by the
    // design size instead. Prefixes apply from the inside out, so "top:frame:0.5x0.5" is (500,
    // 250) raised by 500. "add:" sums its two sides: 1 + 1 + 100 = 102 across and 1 + 1 + 50 = 52
    // up. A text without an "x" separator gives (0, 0).
    const Case cases[] = {
        {"", {0, 0}},
        {"12", {0, 0}},
        {"12x-3.5", {12, -3.5f}},
        {"x", {0, 0}},
        {"frame:0.5x0.5", {500, 250}},
        {"frame:1x1", {1000, 500}},
        {"right:-20x40", {980, 40}},
        {"top:10x-20", {10, 480}},
        {"righttop:-1x-2", {999, 498}},
        {"halfbottom:5x6", {505, 6}},
        {"halftop:5x-6", {505, 494}},
        {"lefthalf:5x6", {5, 256}},
        {"righthalf:-5x6", {995, 256}},
        {"right:-20x40add:0x5", {980, 45}},
        {"add:3x4", {3, 4}},
        {"1x1add:1x1add:frame:0.1x0.1", {102, 52}},
        {"frame:right:0x0", {1000000, 0}},  // prefixes nest: frame of (W, 0)
        {"top:frame:0.5x0.5", {500, 750}},
        {"Right:1x1", {0, 1}},  // prefixes are case-sensitive: "Right:1" is an x that reads as 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strToPoint(c.text), c.expected) << c.text;
    }
}

TEST_F(PointConversion, SizeAndRectUseThePointForm) {
    EXPECT_EQ(strToSize("frame:1x0.5"), engine::Size(1000, 250));
    EXPECT_EQ(strToRect("1x2,3x4"), engine::Rect(1, 2, 3, 4));
    // Each side of the comma is a full point text with its own prefixes; a missing side counts as
    // zero.
    EXPECT_EQ(strToRect("right:0x0,frame:1x1"), engine::Rect(1000, 0, 1000, 500));
    EXPECT_EQ(strToRect("1x2"), engine::Rect(1, 2, 0, 0));
    EXPECT_EQ(strToRect(""), engine::Rect());
    EXPECT_EQ(strToRect(",5x6"), engine::Rect(0, 0, 5, 6));
}

TEST(IntConversion, MatchesAtoiWithoutUndefinedBehaviour) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    // The number is read as a 64-bit long and cut to its low 32 bits. So 4294967296, which is
    // 2^32, becomes 0, and -4294967297 is one below a multiple of 2^32 and becomes -1.
    const Case cases[] = {
        {"", 0},
        {"42", 42},
        {"  -17", -17},
        {"+8", 8},
        {"12abc", 12},
        {"abc", 0},
        {"3.9", 3},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483648", std::numeric_limits<int32_t>::min()},  // 32-bit wrap of the long
        {"4294967295", -1},
        {"4294967296", 0},
        {"-4294967297", -1},
        {"99999999999999999999", -1},     // strtol saturates at LONG_MAX, whose low 32 bits are all ones
        {"-99999999999999999999", 0},     // LONG_MIN's low 32 bits are zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strToInt(c.text), c.expected) << c.text;
        // The standard leaves atoi undefined for values that do not fit, so for the large texts
        // this line relies on the C library converting through a 64-bit long.
        EXPECT_EQ(strToInt(c.text), static_cast<int32_t>(std::atoi(c.text))) << c.text << " differs from atoi";
    }
}

TEST(IntConversion, StoredWordsReadBackBitForBit) {
    // Words with the top bit set are written as negative numbers, 0x80000000 as -2147483648.
    // Reading back as unsigned must restore the same bits, which is why the negative text has to
    // be accepted.
    const uint32_t words[] = {0u, 1u, 0x7fffffffu, 0x80000000u, 0xdeadbeefu, 0xffffffffu};
    for (uint32_t word : words) {
        const std::string text = toStr(word);
        EXPECT_EQ(strTo<uint32_t>(text), word) << text;
        EXPECT_EQ(strTo<int>(text), static_cast<int32_t>(word)) << text;
    }
    EXPECT_EQ(toStr(0x80000000u), "-2147483648");
    EXPECT_EQ(strTo<uint64_t>("-1"), std::numeric_limits<uint64_t>::max());
}

TEST(IntConversion, WideValuesKeepEveryBit) {
    // Wall-clock seconds after 2038 and past 2^32, and the ends of the range.
    const int64_t values[] = {2200000000LL, 4300000000LL, -1, -2200000000LL, std::numeric_limits<int64_t>::max(),
                              std::numeric_limits<int64_t>::min()};
    // These values would be damaged by the 32-bit cut used for int, so the 64-bit types need a
    // path of their own in both directions.
    for (int64_t value : values) {
        EXPECT_EQ(strTo<int64_t>(toStr(value)), value) << value;
        EXPECT_EQ(strTo<long long>(toStr(static_cast<long long>(value))), value) << value;
    }
    EXPECT_EQ(toStr(2200000000LL), "2200000000");
    EXPECT_EQ(toStr(int64_t{0x100000005}), "4294967301");
    EXPECT_EQ(strTo<long>("4294967295"), 4294967295L);
    // Too large a number stops at the largest value rather than wrapping.
    EXPECT_EQ(strTo<int64_t>("99999999999999999999"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(strTo<int64_t>("soon"), 0);
}

TEST(FloatConversion, DecimalsAndBadText) {
    struct Case {
        const char* text;
        float expected;
    };
    // The longest leading number counts and the rest is ignored: "7px" is 7 and "1.2.3" is 1.2.
    // Text without a number reads as 0.
    const Case cases[] = {
        {"", 0}, {"1.5", 1.5f}, {"  -2.25", -2.25f}, {"3e2", 300}, {".5", 0.5f},
        {"7px", 7}, {"abc", 0}, {"-", 0}, {"1.2.3", 1.2f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(strToFloat(c.text), c.expected) << c.text;
    }
}

// Plain decimals take a shorter road than other texts; they must read exactly as a stream reads them.
TEST(FloatConversion, PlainDecimalsReadBitForBitAsAStreamReadsThem) {
    // The list aims at rounding and digit limits. 16777217 is 2^24 + 1, which a float cannot hold,
    // and the 24-digit number does not fit a 64-bit integer.
    const char* texts[] = {"0", "-0", "1.", ".5", "-.5", "0.1", "16777217", "3.4028235", "0.30000001192092896",
                           "123456789012345678901234", "0.000000000000000000000001", "-99.99", "007"};
    for (const char* text : texts) {
        std::istringstream stream(text);
        // The classic locale fixes the decimal point as a dot, whatever the global locale is.
        stream.imbue(std::locale::classic());
        float expected = 0;
        stream >> expected;
        const float read = strToFloat(text);
        // Comparing bytes tells -0 from 0, which == would treat as equal.
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text << ": " << read << " vs " << expected;
    }
}

TEST(FloatConversion, RangeDrawsFreshUniformValues) {
    srand48(7);
    bool differs = false;
    float first = strToFloat("10..20");
    for (int i = 0; i < 200; ++i) {
        const float v = strToFloat("10..20");
        EXPECT_GE(v, 10.f);
        EXPECT_LT(v, 20.f);
        // One different value is enough to show that the text is drawn anew on each call and not
        // cached.
        differs = differs || v != first;
    }
    EXPECT_TRUE(differs);
    // The same draw as a + (b - a) * lrand48() / 2^31.
    srand48(3);
    const double u = static_cast<double>(lrand48()) / 2147483648.0;
    srand48(3);
    EXPECT_FLOAT_EQ(strToFloat("-4..4"), static_cast<float>(-4 + 8 * u));
    // Equal ends leave nothing to draw between, and the missing ends of ".." both read as 0.
    EXPECT_FLOAT_EQ(strToFloat("5..5"), 5.f);
    EXPECT_FLOAT_EQ(strToFloat(".."), 0.f);
    srand48(11);
    for (int i = 0; i < 50; ++i) {
        // A coordinate may itself be a range, while the plain 0 beside it stays fixed.
        const Vec2 p = strToPoint("10..20x0");
        EXPECT_GE(p.x, 10.f);
        EXPECT_LT(p.x, 20.f);
        EXPECT_EQ(p.y, 0.f);
    }
}

TEST(BoolConversion, OnlyTheFourSpellingsAreTrue) {
    struct Case {
        const char* text;
        bool expected;
    };
    const Case cases[] = {
        {"yes", true}, {"Yes", true}, {"true", true}, {"True", true},
        {"TRUE", false}, {"YES", false}, {"1", false}, {"", false}, {"yes ", false}, {"no", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strToBool(c.text), c.expected) << c.text;
        EXPECT_EQ(strTo<bool>(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(toStr(true), "yes");
    EXPECT_EQ(toStr(false), "no");
}

TEST(ColorConversion, HexPairsWithDefaults) {
    struct Case3 {
        const char* text;
        engine::Color3B expected;
    };
    // Each channel takes two hex digits, in either case. A missing or unreadable pair gives 0 and
    // a lone "F" gives 15, but empty text is white rather than black.
    const Case3 cases3[] = {
        {"", {255, 255, 255}},
        {"FF8000", {255, 128, 0}},
        {"ff8000", {255, 128, 0}},
        {"0a0B0c", {10, 11, 12}},
        {"FF", {255, 0, 0}},
        {"FF80", {255, 128, 0}},
        {"F", {15, 0, 0}},
        {"zz1234", {0, 0x12, 0x34}},
    };
    for (const Case3& c : cases3) {
        EXPECT_EQ(strToColor3B(c.text), c.expected) << c.text;
    }
    struct Case4 {
        const char* text;
        engine::Color4B expected;
    };
    // Six digits leave the alpha at 0, so the colour is fully transparent; only the empty text
    // gives an opaque default here.
    const Case4 cases4[] = {
        {"", {255, 255, 255, 255}},
        {"11223344", {0x11, 0x22, 0x33, 0x44}},
        {"112233", {0x11, 0x22, 0x33, 0}},
    };
    for (const Case4& c : cases4) {
        EXPECT_EQ(strToColor4B(c.text), c.expected) << c.text;
    }
}

TEST(BlendConversion, NamedBlendsBothWays) {
    struct Case {
        const char* text;
        engine::BlendFunc blend;
    };
    const Case cases[] = {
        {"additive", engine::BlendFunc::ADDITIVE},
        {"disable", engine::BlendFunc::DISABLE},
        {"alphapremultiplied", engine::BlendFunc::ALPHA_PREMULTIPLIED},
        {"alphanonpremultiplied", engine::BlendFunc::ALPHA_NON_PREMULTIPLIED},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strToBlendFunc(c.text), c.blend) << c.text;
        EXPECT_EQ(toStr(c.blend), c.text);
    }
    // Names are case-sensitive, and an unknown one falls back to DISABLE. In the other direction,
    // a blend without a name is written as empty text.
    EXPECT_EQ(strToBlendFunc("Additive"), engine::BlendFunc::DISABLE);
    EXPECT_EQ(toStr(engine::BlendFunc{0, 0}), "");
}

TEST(TextForms, WrittenWithTwoDecimals) {
    // 0.125 is exact in binary, so this is a true tie. A printf that rounds ties to even would
    // give 0.12.
    EXPECT_EQ(toStr(0.125f), "0.13");  // exact halves round away from zero
    EXPECT_EQ(toStr(-0.125f), "-0.13");
    EXPECT_EQ(toStr(1.005f), "1.00");   // 1.005f is a little below 1.005
    EXPECT_EQ(toStr(-1.f), "-1.00");
    EXPECT_EQ(toStr(Vec2(1, 2.5f)), "1.00x2.50");
    EXPECT_EQ(toStr(engine::Size(3, 4)), "3.00x4.00");
    EXPECT_EQ(toStr(engine::Rect(1, 2, 3, 4)), "1.00x2.00,3.00x4.00");
    EXPECT_EQ(toStr(-7), "-7");
    EXPECT_EQ(toStr(std::string("abc")), "abc");
    EXPECT_EQ(toStr("abc"), "abc");
    EXPECT_EQ(toStr(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(strTo<std::string>("as is"), "as is");
    // The round trip is exact because these numbers need no more than two decimals; finer values
    // would be rounded when written.
    EXPECT_EQ(strToRect(toStr(engine::Rect(1, 2, 3, 4))), engine::Rect(1, 2, 3, 4));
}
