/*
 * Drives a node's skew angles from values captured at start: startWithTarget reads the angles,
 * then each update writes start plus delta times t. SkewTo reuses that path and only supplies a
 * different delta.
 */
#include "engine/ActionSkew.h"

#include "engine/Node.h"

namespace engine {

bool SkewBy::init(float duration, float dx, float dy) {
    m_delta = Vec2(dx, dy);
    return initWithDuration(duration);
}

IntrusivePtr<Action> SkewBy::clone() const { return finishClone(create(m_duration, m_delta.x, m_delta.y)); }
IntrusivePtr<Action> SkewBy::reverse() const { return create(m_duration, -m_delta.x, -m_delta.y); }

void SkewBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = Vec2(target->getSkewX(), target->getSkewY());
}

void SkewBy::update(float t) {
    if (!m_target) return;
    const Vec2 skew = m_start + m_delta * t;
    m_target->setSkewX(skew.x);
    m_target->setSkewY(skew.y);
}

bool SkewTo::init(float duration, float x, float y) {
    m_end = Vec2(x, y);
    // The delta stays zero here because it depends on the target's angles, known only in
    // startWithTarget.
    return SkewBy::init(duration, 0, 0);
}

IntrusivePtr<Action> SkewTo::clone() const { return finishClone(create(m_duration, m_end.x, m_end.y)); }

void SkewTo::startWithTarget(Node* target) {
    SkewBy::startWithTarget(target);
    // Needs m_start from the base call above; from 10 to 30 degrees gives a delta of 20.
    m_delta = m_end - m_start;
}

}  // namespace engine
