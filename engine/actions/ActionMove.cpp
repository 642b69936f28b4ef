/*
 * Connects the property actions to a node's position, for MoveBy and MoveTo alike.
 */
#include "engine/actions/ActionMove.h"

#include "engine/scene/Node.h"

namespace engine {

Vec2 MoveBy::read(const Node& target) const { return target.getPosition(); }
void MoveBy::write(Node& target, const Vec2& position) const { target.setPosition(position); }

}  // namespace engine
