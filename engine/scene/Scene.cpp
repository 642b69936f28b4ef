/*
 * Sizes the scene to the director's visible area, with a middle anchor that position ignores.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

}  // namespace engine
