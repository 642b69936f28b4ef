/*
 * Fades a node's opacity linearly from its value when the action starts to an end value clamped to
 * 0..255.
 */
#include "engine/ActionFade.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

bool FadeTo::init(float duration, int opacity) {
    m_end = float(std::clamp(opacity, 0, 255));
    return initWithDuration(duration);
}

IntrusivePtr<Action> FadeTo::clone() const { return finishClone(create(m_duration, int(m_end))); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!m_target) return;
    // Fading 255 to 0, t = 0.5 gives 127.5, stored as 128; the clamp keeps the uint8_t from
    // wrapping.
    const float opacity = std::clamp(m_start + (m_end - m_start) * t, 0.f, 255.f);
    m_target->setOpacity(uint8_t(std::lround(opacity)));
}

IntrusivePtr<Action> FadeIn::reverse() const { return FadeOut::create(m_duration); }

}  // namespace engine
