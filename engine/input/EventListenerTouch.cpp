/*
 * Finds and removes a listener's claimed touches by object identity, so two Touch objects with the
 * same finger id count as different touches.
 */
#include "engine/input/EventListenerTouch.h"

#include <algorithm>

namespace engine {

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::any_of(m_claimed.begin(), m_claimed.end(), [touch](const IntrusivePtr<Touch>& t) { return t.get() == touch; });
}

void EventListenerTouchOneByOne::dropClaim(const Touch* touch) {
    std::erase_if(m_claimed, [touch](const IntrusivePtr<Touch>& t) { return t.get() == touch; });
}

}  // namespace engine
