#include "engine/actions/ActionRotate.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

float RotateBy::read(const Node& target) const { return target.getRotation(); }
void RotateBy::write(Node& target, const float& degrees) const { target.setRotation(degrees); }

void RotateTo::startWithTarget(Node* target) {
    PropertyTo::startWithTarget(target);
    // The turn in (-180, 180]; the start is shifted by whole turns so the end value is exact.
    float turn = std::fmod(m_delta, 360.f);
    if (turn > 180) turn -= 360;
    if (turn <= -180) turn += 360;
    m_delta = turn;
    m_start = m_end - turn;
}

}  // namespace engine
