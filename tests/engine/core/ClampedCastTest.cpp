/*
 * Pins down how clampedCast turns floating-point values into integers: fractions are cut towards
 * zero, values outside the target stop at its nearest limit, and NaN becomes 0. One table runs
 * each float through three target types; 64-bit targets are checked separately with doubles.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/ClampedCast.h"

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(ClampedCastTest, TruncatesInRangeAndClampsOutOfRange) {
    struct Case {
        float value;
        int32_t asInt;
        uint32_t asUnsigned;
        uint8_t asByte;
    };
    // The columns part where a target's range ends: 256 fits both 32-bit types but stops at 255 as
    // a byte. -2147483904 is the next float below -2^31.
    const Case cases[] = {
        {0, 0, 0, 0},
        {22.9f, 22, 22, 22},
        {-22.9f, -22, 0, 0},
        {255.5f, 255, 255, 255},
        {256, 256, 256, 255},
        {2147483648.0f, INT32_MAX, 2147483648u, 255},   // what -2147483649 or 2^31 reads as
        {-2147483904.0f, INT32_MIN, 0, 0},
        {4294967296.0f, INT32_MAX, UINT32_MAX, 255},
        {kInfinity, INT32_MAX, UINT32_MAX, 255},        // what 1e999 reads as
        {-kInfinity, INT32_MIN, 0, 0},
        {kNaN, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(engine::clampedCast<int32_t>(c.value), c.asInt);
        EXPECT_EQ(engine::clampedCast<uint32_t>(c.value), c.asUnsigned);
        EXPECT_EQ(engine::clampedCast<uint8_t>(c.value), c.asByte);
    }
}

TEST(ClampedCastTest, WideTargetsKeepTheirWholeRange) {
    // 1e18 is exact as a double, so the result can be compared digit for digit.
    EXPECT_EQ(engine::clampedCast<int64_t>(1e18), 1000000000000000000);
    EXPECT_EQ(engine::clampedCast<int64_t>(1e300), INT64_MAX);
    EXPECT_EQ(engine::clampedCast<uint64_t>(1e300), UINT64_MAX);
    EXPECT_EQ(engine::clampedCast<int64_t>(-1e300), INT64_MIN);
}

}  // namespace
