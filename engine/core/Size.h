// A width and height in points.
#pragma once

#include "engine/core/Vec2.h"

namespace engine {

// A pair of floats with component-wise arithmetic and exact comparison; nothing is clamped, so
// subtraction can give a negative width or height.
struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    explicit constexpr Size(const Vec2& v) : width(v.x), height(v.y) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    // Explicit, like the constructor from Vec2, so a size does not turn into a point without a
    // written cast.
    explicit constexpr operator Vec2() const { return {width, height}; }

    static const Size ZERO;
};

inline constexpr Size Size::ZERO{0, 0};

}  // namespace engine
