// A point or vector in design points, y pointing up.
#pragma once

#include <cmath>

namespace engine {

// A plain value of two floats: the binary operators work per component and return a new vector,
// while the compound ones and normalize() change this one in place. Equality is exact, so two
// results that differ only by rounding compare unequal.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root where only a comparison is needed: test against r * r instead of r.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Positive when o lies counter-clockwise from this vector with y up: (1, 0) cross (0, 1) is 1,
    // and swapping the two gives -1.
    constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    // The zero vector stays zero.
    void normalize() {
        float l = length();
        if (l > 0) { x /= l; y /= l; }
    }
    Vec2 getNormalized() const { Vec2 v = *this; v.normalize(); return v; }
    constexpr bool isZero() const { return x == 0 && y == 0; }

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
};

inline constexpr Vec2 Vec2::ZERO{0, 0};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};

// Lets the factor stand on the left; the member operator takes it only on the right.
inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

}  // namespace engine
