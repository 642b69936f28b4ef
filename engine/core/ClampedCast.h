// Turns a number read from data into an integer without leaving the integer's range.
#pragma once

#include <limits>
#include <type_traits>

namespace engine {

// The value truncated towards zero and clamped into Int's range; NaN gives 0. Data files can
// hold 1e999 or -2147483649, and a plain cast of a float outside the target's range is
// undefined behaviour, so every float-to-integer cast of a data value goes through here.
template <class Int, class Float>
constexpr Int clampedCast(Float value) {
    static_assert(std::is_integral_v<Int> && std::is_floating_point_v<Float>);
    using Limits = std::numeric_limits<Int>;
    // Both bounds are powers of two (or 0), so they are exact in any floating-point type.
    constexpr Float lowest = static_cast<Float>(Limits::min());
    constexpr Float pastHighest = static_cast<Float>(Limits::max() / 2 + 1) * 2;
    if (value != value) return 0;
    if (value <= lowest) return Limits::min();
    if (value >= pastHighest) return Limits::max();
    return static_cast<Int>(value);
}

}  // namespace engine
