/*
 * Turns a node linearly from its rotation at the start. RotateTo differs only in choosing the
 * start and delta when it begins.
 */
#include "engine/ActionRotate.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

bool RotateBy::init(float duration, float degrees) {
    m_delta = degrees;
    return initWithDuration(duration);
}

IntrusivePtr<Action> RotateBy::clone() const { return finishClone(create(m_duration, m_delta)); }
IntrusivePtr<Action> RotateBy::reverse() const { return create(m_duration, -m_delta); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    if (m_target) m_target->setRotation(m_start + m_delta * t);
}

bool RotateTo::init(float duration, float degrees) {
    m_end = degrees;
    return RotateBy::init(duration, 0);
}

IntrusivePtr<Action> RotateTo::clone() const { return finishClone(create(m_duration, m_end)); }

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // The turn in (-180, 180]; the start is shifted by whole turns so the end value is exact.
    float turn = std::fmod(m_end - m_start, 360.f);
    // From 350 to 10 fmod gives -340, which becomes 20; the start is then set to -10, so the turn
    // ends on 10.
    if (turn > 180) turn -= 360;
    // Exactly -180 becomes 180, so a half turn goes clockwise.
    if (turn <= -180) turn += 360;
    m_delta = turn;
    m_start = m_end - turn;
}

}  // namespace engine
