/*
 * Interpolates a progress timer's percentage between two ends. Starting resolves the target to a
 * timer once, and update writes through that pointer, doing nothing when the cast failed.
 */
#include "engine/ProgressActions.h"

#include "engine/ProgressTimer.h"

namespace engine {

bool ProgressFromTo::init(float duration, float from, float to) {
    m_from = from;
    m_to = to;
    return initWithDuration(duration);
}

IntrusivePtr<Action> ProgressFromTo::clone() const { return finishClone(create(m_duration, m_from, m_to)); }

IntrusivePtr<Action> ProgressFromTo::reverse() const { return create(m_duration, m_to, m_from); }

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_timer = dynamic_cast<ProgressTimer*>(target);
}

void ProgressFromTo::update(float t) {
    // Both are checked because Action::stop clears m_target but leaves m_timer set.
    if (m_timer && m_target) m_timer->setPercentage(m_from + (m_to - m_from) * t);
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    // Runs after the base start, which sets m_timer, and replaces init's placeholder 0.
    if (m_timer) m_from = m_timer->getPercentage();
}

}  // namespace engine
