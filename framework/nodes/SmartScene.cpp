/*
 * Runs a scene as a stack of layer groups in which the top group is the active one. A modal layer
 * opens a new group and can get a shadow beneath it, while a non-modal one joins the top group.
 * When the top layer leaves the scene, its exit callback pops the group, wakes the one below and
 * fades the shadow out. Layers that must wait for their shadow queue in m_pendingLayers while an
 * empty placeholder holds the top.
 */
#include "framework/nodes/SmartScene.h"

#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionSequence.h"
#include "engine/core/ClampedCast.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "framework/nodes/LayerExt.h"
#include "framework/resources/ImageLookup.h"

bool SmartScene::init(engine::Layer* mainLayer) {
    if (!Scene::init()) return false;
    installModalLayerPusher();
    m_shadowResource = "images/square.png";
    resetMainLayer(mainLayer);
    return true;
}

SmartScene::~SmartScene() {
    // The closing rule must not reach a scene that is gone.
    for (const Group& group : m_groups)
        for (const IntrusivePtr<engine::Layer>& layer : group) layer->setOnExitCallback(nullptr);
    removeAllChildren();
    engine::Director::getInstance().getTextureCache()->removeUnusedTextures();
}

void SmartScene::installModalLayerPusher() {
    LayerExt::setModalLayerPusher([](engine::Scene* scene, engine::Layer* layer) {
        if (auto* smart = dynamic_cast<SmartScene*>(scene)) smart->pushLayer(layer, true);
    });
}

int SmartScene::topZOrder(int whenEmpty) const {
    if (m_groups.empty() || m_groups.back().empty()) return whenEmpty;
    return m_groups.back().back()->getLocalZOrder();
}

void SmartScene::notifyExit(const Group& group) {
    for (const IntrusivePtr<engine::Layer>& layer : group)
        if (layer->isRunning()) layer->onExit();
}

void SmartScene::notifyEnter(const Group& group) {
    for (const IntrusivePtr<engine::Layer>& layer : group)
        if (!layer->isRunning()) layer->onEnter();
}

void SmartScene::pushLayer(engine::Layer* layer, bool modal, bool afterShadow) {
    if (!layer) return;
    if (afterShadow) {
        if (!modal) return;
        m_pendingLayers.emplace_back(layer);
        if (!m_placeholder) startNextPending();
        return;
    }
    const int z = topZOrder(0);
    layer->setOnExitCallback([this, layer] { onLayerClosed(layer); });
    // Steps of two leave room for a shadow: over a main layer at 0 the first modal layer gets 2
    // and its shadow 1, the next gets 4 and 3.
    addChild(layer, z + 2);
    if (modal || m_groups.empty()) {
        m_groups.push_back(Group{IntrusivePtr<engine::Layer>(layer)});
        // The new group is on the stack before the covered one is exited, so onLayerClosed() finds
        // that the exiting layers are not on top and leaves the stack alone.
        if (m_groups.size() >= 2) notifyExit(m_groups[m_groups.size() - 2]);
        if (modal && m_shadowOnNextModalPush) pushShadow();
    } else {
        m_groups.back().emplace_back(layer);
    }
    onLayerPushed(layer);
}

// Runs when a pushed layer exits the scene.
void SmartScene::onLayerClosed(engine::Layer* layer) {
    if (!m_entered || m_groups.size() < 2 || m_groups.back().back().get() != layer) return;
    // Popping the group may drop the last counted reference to the layer, and onLayerPoped() still
    // needs it.
    IntrusivePtr<engine::Layer> keep(layer);
    m_groups.pop_back();
    notifyEnter(m_groups.back());
    if (layer != m_placeholder.get()) popShadow();
    onLayerPoped(layer);
}

void SmartScene::startNextPending() {
    if (m_pendingLayers.empty()) return;
    // An empty modal layer holds the top of the stack while its shadow fades in.
    m_placeholder = engine::Layer::create();
    pushLayer(m_placeholder.get(), true, false);
}

void SmartScene::onShadowAppearanceEnded() {
    if (!m_placeholder || m_pendingLayers.empty()) return;
    const IntrusivePtr<engine::Layer> pending = m_pendingLayers.front();
    m_pendingLayers.pop_front();
    // The shadow that faded in for the placeholder stays as the pending layer's shadow.
    m_shadowOnNextModalPush = false;
    // m_placeholder is still set here, so that onLayerClosed() recognises the layer and does not
    // pop its shadow.
    removeChild(m_placeholder.get(), true);
    pushLayer(pending.get(), true, false);
    m_shadowOnNextModalPush = true;
    // Cleared after the push, so a layer queued during it waits for the call below instead of
    // starting a second placeholder.
    m_placeholder = nullptr;
    startNextPending();
}

void SmartScene::pushShadow() {
    IntrusivePtr<engine::Sprite> shadow = createImageSprite(m_shadowResource);
    if (!shadow) return;
    const engine::Size design = engine::Director::getInstance().getWinSize();
    shadow->setName("shadow");
    shadow->setScale(design.width, design.height);
    shadow->setColor(m_shadowColor);
    shadow->setOpacity(0);
    shadow->setPosition(design.width / 2, design.height / 2);
    m_shadows.push_back(shadow);
    shadow->runAction(engine::Sequence::create(
        engine::FadeTo::create(m_shadowFadeDuration, engine::clampedCast<uint8_t>(m_shadowOpacity)).get(),
        engine::CallFunc::create([this] { onShadowAppearanceEnded(); }).get()));
    addChild(shadow.get(), topZOrder(2) - 1);
}

void SmartScene::popShadow() {
    if (m_shadows.empty()) return;
    IntrusivePtr<engine::Sprite> shadow = m_shadows.back();
    // Taken off the list at once, while the scene keeps the sprite until its fade ends, so the
    // next pop finds the shadow below.
    m_shadows.pop_back();
    shadow->runAction(engine::Sequence::create(engine::FadeOut::create(m_shadowFadeDuration).get(),
                                               engine::RemoveSelf::create().get()));
}

void SmartScene::resetMainLayer(engine::Layer* layer) {
    if (layer == m_mainLayer.get()) return;
    while (m_groups.size() >= 2) {
        const size_t before = m_groups.size();
        // A copy, because removing a layer can run onLayerClosed(), which pops the very group
        // being walked.
        const Group top = m_groups.back();
        for (const IntrusivePtr<engine::Layer>& pushed : top) removeChild(pushed.get(), true);
        // Off the stage the closing rule does not run; the group is discarded here instead.
        if (m_groups.size() == before) {
            m_groups.pop_back();
            popShadow();
        }
    }
    if (m_mainLayer) removeChild(m_mainLayer.get(), true);
    m_groups.clear();
    m_mainLayer = layer;
    if (!layer) return;
    addChild(layer, 0);
    m_groups.push_back(Group{IntrusivePtr<engine::Layer>(layer)});
}

void SmartScene::onEnter() {
    Scene::onEnter();
    for (size_t i = 0; i + 1 < m_groups.size(); ++i) notifyExit(m_groups[i]);
    if (!m_groups.empty()) notifyEnter(m_groups.back());
    // Set last, so that the exits of covered layers above do not count as closings.
    m_entered = true;
}

void SmartScene::onExit() {
    // Cleared first, so that the exits of the top layers do not pop their group and the stack is
    // kept for the next onEnter().
    m_entered = false;
    if (!m_groups.empty()) notifyExit(m_groups.back());
    Scene::onExit();
}
