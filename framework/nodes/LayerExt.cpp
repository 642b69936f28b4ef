/*
 * Drives a layer's life by named events and answers the callback descriptions that close it or
 * open another layer. onEnter() starts the appearance, while the back key and "close" both end in
 * disappearance(false). pushLayer() loads a file and hands the layer, with the running scene, to
 * one pusher function that all layers share.
 */
#include "framework/nodes/LayerExt.h"

#include "engine/actions/ActionInstants.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Director.h"
#include "framework/loader/xmlLoader.h"

namespace {
const std::string kPushLayerPrefix = "pushlayer:";

LayerExt::ModalLayerPusher& modalLayerPusher() {
    static LayerExt::ModalLayerPusher pusher;
    return pusher;
}
}  // namespace

bool LayerExt::init() {
    if (!Layer::init()) return false;
    setContentSize(engine::Size(0, 0));
    auto listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::BACK && m_dispatchKeyBack) disappearance(false);
    };
    engine::Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void LayerExt::onEnter() {
    Layer::onEnter();
    if (!m_pendingAppearance) return;
    // Cleared before the events run, so a later or nested onEnter() does not play the appearance
    // again.
    m_pendingAppearance = false;
    appearance();
}

void LayerExt::appearance() { runEvent("appearance"); }

void LayerExt::disappearance(bool force) {
    if (!force && !isRunning()) return;
    // A layer that has a disappearance list is not removed here; removal is then left to its
    // events.
    if (runEvent("disappearance")) return;
    runAction(engine::CallFunc::create([this] { removeFromParent(); }));
}

NodeCallback LayerExt::get_callback_by_description(const std::string& description) {
    if (description == "close") return [this](engine::Ref*) { disappearance(false); };
    if (description.compare(0, kPushLayerPrefix.size(), kPushLayerPrefix) == 0) {
        const std::string path = description.substr(kPushLayerPrefix.size());
        // The path is copied into the callback, and the file is loaded when the callback runs, not
        // when it is made.
        return [this, path](engine::Ref*) { pushLayer(path); };
    }
    return NodeExt::get_callback_by_description(description);
}

void LayerExt::setModalLayerPusher(ModalLayerPusher pusher) { modalLayerPusher() = std::move(pusher); }

void LayerExt::pushLayer(const std::string& path) {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return;
    IntrusivePtr<engine::Layer> layer = xmlLoader::load_node<engine::Layer>(path);
    if (!layer) return;
    if (!modalLayerPusher()) {
        engine::log("LayerExt: no scene stack is installed to push [%s] on", path.c_str());
        return;
    }
    modalLayerPusher()(scene, layer);
}
