/*
 * Scales a node linearly on x and y separately, from the scale it has when the action starts.
 * ScaleTo replaces the delta and shares the update.
 */
#include "engine/ActionScale.h"

#include "engine/Node.h"

namespace engine {

bool ScaleBy::init(float duration, float sx, float sy) {
    m_factor = Vec2(sx, sy);
    return initWithDuration(duration);
}

IntrusivePtr<Action> ScaleBy::clone() const { return finishClone(create(m_duration, m_factor.x, m_factor.y)); }

IntrusivePtr<Action> ScaleBy::reverse() const {
    if (m_factor.x == 0 || m_factor.y == 0) return nullptr;
    return create(m_duration, 1 / m_factor.x, 1 / m_factor.y);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = Vec2(target->getScaleX(), target->getScaleY());
    // The factor becomes a difference to interpolate: start 2 and factor 3 give delta 4, so the
    // scale is 4 halfway and 6 at the end.
    m_delta = Vec2(m_start.x * m_factor.x, m_start.y * m_factor.y) - m_start;
}

void ScaleBy::update(float t) {
    if (!m_target) return;
    const Vec2 scale = m_start + m_delta * t;
    m_target->setScaleX(scale.x);
    m_target->setScaleY(scale.y);
}

bool ScaleTo::init(float duration, float sx, float sy) {
    m_end = Vec2(sx, sy);
    // The factors of 1 are placeholders; startWithTarget overwrites the delta they produce.
    return ScaleBy::init(duration, 1, 1);
}

IntrusivePtr<Action> ScaleTo::clone() const { return finishClone(create(m_duration, m_end.x, m_end.y)); }

void ScaleTo::startWithTarget(Node* target) {
    ScaleBy::startWithTarget(target);
    m_delta = m_end - m_start;
}

}  // namespace engine
