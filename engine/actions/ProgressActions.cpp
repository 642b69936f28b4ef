/*
 * Supplies PropertyAction with the start percentage and the write; the delta is m_to minus
 * whatever read returns.
 */
#include "engine/actions/ProgressActions.h"

#include "engine/sprites/ProgressTimer.h"

namespace engine {

bool ProgressFromTo::init(float duration, float from, float to) {
    m_from = from;
    m_to = to;
    return initWithDuration(duration);
}

float ProgressFromTo::read(const Node&) const { return m_from; }

void ProgressFromTo::write(Node& target, const float& percentage) const {
    if (auto* timer = dynamic_cast<ProgressTimer*>(&target)) timer->setPercentage(percentage);
}

float ProgressTo::read(const Node& target) const {
    const auto* timer = dynamic_cast<const ProgressTimer*>(&target);
    // Without a timer any value will do, as write then changes nothing.
    return timer ? timer->getPercentage() : m_from;
}

}  // namespace engine
