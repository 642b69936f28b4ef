/*
 * Wraps a new garage layer in a scene that create returns.
 */
#include "gear/GarageScene.h"

#include "gear/GarageLayer.h"

IntrusivePtr<SmartScene> GarageScene::create() {
    IntrusivePtr<GarageLayer> layer = GarageLayer::create();
    return layer ? SmartScene::create(layer.get()) : nullptr;
}
