/*
 * Treats x and y scale as one value and turns factors into a difference from the start scale.
 */
#include "engine/actions/ActionScale.h"

#include "engine/scene/Node.h"

namespace engine {

IntrusivePtr<Action> ScaleBy::reverse() const {
    if (m_by.x == 0 || m_by.y == 0) return nullptr;
    return create(m_duration, 1 / m_by.x, 1 / m_by.y);
}

Vec2 ScaleBy::read(const Node& target) const { return Vec2(target.getScaleX(), target.getScaleY()); }
void ScaleBy::write(Node& target, const Vec2& scale) const { target.setScale(scale.x, scale.y); }
// Start 2 with factor 1.5 gives 3 - 2 = 1.
Vec2 ScaleBy::deltaFrom(const Vec2& start) const { return Vec2(start.x * m_by.x, start.y * m_by.y) - start; }

}  // namespace engine
