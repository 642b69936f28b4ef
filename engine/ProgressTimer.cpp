/*
 * Keeps a clamped percentage and derives from it the visible part of a sprite as a rectangle in
 * unit coordinates. The node's content size follows the sprite, both when it is set and again on
 * each visit.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>

namespace engine {

namespace {
Vec2 clampUnit(const Vec2& v) { return {std::clamp(v.x, 0.f, 1.f), std::clamp(v.y, 0.f, 1.f)}; }
}  // namespace

bool ProgressTimer::init(Sprite* sprite) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    m_sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) { m_percentage = std::clamp(percentage, 0.f, 100.f); }

void ProgressTimer::setMidpoint(const Vec2& midpoint) { m_midpoint = clampUnit(midpoint); }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { m_barChangeRate = clampUnit(rate); }

Rect ProgressTimer::getBarRect() const {
    float alpha = m_percentage / 100.f;
    // An axis with rate 0 stays full and one with rate 1 shrinks with the percentage. At 25 %,
    // rate (1, 0) and midpoint (0.5, 0), the size is 0.25 by 1 and the origin x is 0.5 * 0.75 =
    // 0.375.
    Size size(1 - m_barChangeRate.x + m_barChangeRate.x * alpha, 1 - m_barChangeRate.y + m_barChangeRate.y * alpha);
    Vec2 origin(m_midpoint.x * (1 - size.width), m_midpoint.y * (1 - size.height));
    // Mirrors the bar within the unit square: width 0.25 at origin x 0 moves to 0.75.
    if (m_reverseDirection) origin = Vec2(1 - size.width, 1 - size.height) - origin;
    return {origin, size};
}

void ProgressTimer::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    // The sprite's picture may have changed since it was set.
    if (m_sprite && m_sprite->getContentSize() != m_contentSize) setContentSize(m_sprite->getContentSize());
    Node::visit(renderer, parentTransform, parentFlags);
}

}  // namespace engine
