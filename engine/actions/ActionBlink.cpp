/*
 * Toggles a node's visibility from the progress value alone, relative to the visibility saved at
 * start.
 */
#include "engine/actions/ActionBlink.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

bool Blink::init(float duration, int times) {
    m_times = std::max(times, 0);
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::stop() {
    // Must precede the base stop, which drops m_target.
    if (m_target) m_target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!m_target) return;
    // With 2 blinks, t = 0.3 gives phase 0.6, the opposite visibility; t = 1 gives phase 0, the
    // original.
    const float phase = std::fmod(t * float(m_times), 1.f);
    m_target->setVisible(phase < 0.5f ? m_originalVisible : !m_originalVisible);
}

}  // namespace engine
