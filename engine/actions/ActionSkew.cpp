/*
 * Reads and writes both skew angles as one Vec2, so PropertyAction's start + delta × t moves them
 * together.
 */
#include "engine/actions/ActionSkew.h"

#include "engine/scene/Node.h"

namespace engine {

Vec2 SkewBy::read(const Node& target) const { return Vec2(target.getSkewX(), target.getSkewY()); }

void SkewBy::write(Node& target, const Vec2& skew) const {
    target.setSkewX(skew.x);
    target.setSkewY(skew.y);
}

}  // namespace engine
