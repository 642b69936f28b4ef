/*
 * Sizes a layer to the visible area at init.
 */
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

bool Layer::init() {
    // Keeps the origin at the position despite the middle anchor.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

}  // namespace engine
