/*
 * Puts a layer over the running scene, doing nothing if either is missing.
 */
#include "rewards/ModalLayer.h"

#include "engine/scene/Director.h"
#include "framework/nodes/SmartScene.h"

void ModalLayer::push(engine::Layer* layer) {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!layer || !scene) return;
    if (auto* smart = dynamic_cast<SmartScene*>(scene)) {
        smart->pushLayer(layer, true);
    } else {
        // The order 1000 places it above children with lower values.
        scene->addChild(layer, 1000);
    }
}
