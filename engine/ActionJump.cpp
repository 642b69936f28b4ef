/*
 * Moves a node along a straight line and adds parabolic hops to its y. JumpTo reuses the update of
 * JumpBy and only works out the delta once the start position is known.
 */
#include "engine/ActionJump.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    m_delta = delta;
    m_height = height;
    // With 0 jumps the hop stays 0, leaving a plain straight move.
    m_jumps = std::max(jumps, 0);
    return initWithDuration(duration);
}

IntrusivePtr<Action> JumpBy::clone() const { return finishClone(create(m_duration, m_delta, m_height, m_jumps)); }
IntrusivePtr<Action> JumpBy::reverse() const { return create(m_duration, -m_delta, m_height, m_jumps); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void JumpBy::update(float t) {
    if (!m_target) return;
    // Progress within the current hop; the parabola 4h·p(1-p) peaks at h halfway through.
    const float hop = std::fmod(t * float(m_jumps), 1.f);
    // With 2 jumps of height 100, t = 0.25 gives hop 0.5 and lift 100; at t = 1 hop wraps to 0, so
    // the node ends on the line.
    const float lift = m_height * 4 * hop * (1 - hop);
    m_target->setPosition(m_start + m_delta * t + Vec2(0, lift));
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    m_end = position;
    return JumpBy::init(duration, Vec2(), height, jumps);
}

IntrusivePtr<Action> JumpTo::clone() const { return finishClone(create(m_duration, m_end, m_height, m_jumps)); }

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    m_delta = m_end - m_start;
}

}  // namespace engine
