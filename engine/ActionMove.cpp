/*
 * Moves a node linearly. Each update sets the position from the stored start instead of adding a
 * step, so rounding errors don't build up.
 */
#include "engine/ActionMove.h"

#include "engine/Node.h"

namespace engine {

bool MoveBy::init(float duration, const Vec2& delta) {
    m_delta = delta;
    return initWithDuration(duration);
}

IntrusivePtr<Action> MoveBy::clone() const { return finishClone(create(m_duration, m_delta)); }
IntrusivePtr<Action> MoveBy::reverse() const { return create(m_duration, -m_delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveBy::update(float t) {
    if (m_target) m_target->setPosition(m_start + m_delta * t);
}

bool MoveTo::init(float duration, const Vec2& position) {
    m_end = position;
    return MoveBy::init(duration, Vec2());
}

IntrusivePtr<Action> MoveTo::clone() const { return finishClone(create(m_duration, m_end)); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Must follow the base call, which stores m_start. From (10, 0) to (50, 20) the delta is (40,
    // 20).
    m_delta = m_end - m_start;
}

}  // namespace engine
