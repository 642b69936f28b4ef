/*
 * Carries opacity as a float between read and write, clamping and rounding it only when stored on
 * the node.
 */
#include "engine/actions/ActionFade.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

bool FadeTo::init(float duration, int opacity) { return initTo(duration, float(std::clamp(opacity, 0, 255))); }

float FadeTo::read(const Node& target) const { return target.getOpacity(); }

void FadeTo::write(Node& target, const float& opacity) const {
    // Without the clamp, 256 would wrap to 0 in the cast.
    target.setOpacity(uint8_t(std::lround(std::clamp(opacity, 0.f, 255.f))));
}

IntrusivePtr<Action> FadeIn::reverse() const { return FadeOut::create(m_duration); }

}  // namespace engine
