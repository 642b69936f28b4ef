// An axis-aligned rectangle: origin at the bottom-left corner and a size.
#pragma once

#include <algorithm>

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {

// Stores one corner and a size and derives the far edges on demand. The containment, overlap and
// union methods all go through the min and max getters and take width and height as non-negative:
// a negative width would put getMaxX() below getMinX(). Equality compares the four floats exactly,
// without a tolerance.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }

    // Edges count as inside.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& r) const {
        // Touching counts as intersecting: for x ranges 0..10 and 10..20 the test 10 < 10 is
        // false.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // The common part, or an empty rectangle at the origin when they do not overlap.
    Rect intersection(const Rect& r) const {
        float x0 = std::max(getMinX(), r.getMinX());
        float y0 = std::max(getMinY(), r.getMinY());
        float x1 = std::min(getMaxX(), r.getMaxX());
        float y1 = std::min(getMaxY(), r.getMaxY());
        // The strict comparison lets touching rectangles through: x ranges 0..10 and 10..20 give
        // x0 = x1 = 10, a zero-width result that keeps its position.
        if (x1 < x0 || y1 < y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // An empty rectangle still counts as a point: ZERO joined with {5, 5, 10, 10} gives {0, 0, 15,
    // 15}.
    Rect unionWithRect(const Rect& r) const {
        float x0 = std::min(getMinX(), r.getMinX());
        float y0 = std::min(getMinY(), r.getMinY());
        float x1 = std::max(getMaxX(), r.getMaxX());
        float y1 = std::max(getMaxY(), r.getMaxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
    constexpr bool operator==(const Rect& r) const { return equals(r); }

    static const Rect ZERO;
};

// Defined out here because Rect is still incomplete inside its own body.
inline constexpr Rect Rect::ZERO{0, 0, 0, 0};

}  // namespace engine
