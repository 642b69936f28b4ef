#include "engine/actions/ActionJump.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    m_height = height;
    m_jumps = std::max(jumps, 0);
    return initBy(duration, delta);
}

void JumpBy::update(float t) {
    if (!m_target) return;
    // Progress within the current hop; the parabola 4h·p(1-p) peaks at h halfway through.
    const float hop = std::fmod(t * float(m_jumps), 1.f);
    const float lift = m_height * 4 * hop * (1 - hop);
    write(*m_target, m_start + m_delta * t + Vec2(0, lift));
}

Vec2 JumpBy::read(const Node& target) const { return target.getPosition(); }
void JumpBy::write(Node& target, const Vec2& position) const { target.setPosition(position); }

}  // namespace engine
