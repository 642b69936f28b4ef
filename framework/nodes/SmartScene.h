// A scene with a stack of layers: a modal layer pauses the layers below it behind a fading shadow, and closing it resumes them.
//
// The stack is a list of groups. Group 0 holds the main layer; each modal push starts a new group,
// sends the engine's exit notification to the group below (so it hears no touches or keys and its
// actions and updates pause, while it stays drawn) and puts a shadow between them. A pushed layer
// that exits while it is the last layer of the top group closes that group.
#pragma once

#include <deque>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/IntrusivePtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"

class SmartScene : public engine::Scene {
public:
    static IntrusivePtr<SmartScene> create(engine::Layer* mainLayer) { return make_intrusive<SmartScene>(mainLayer); }
    ~SmartScene() override;
    bool init() override { return init(nullptr); }
    bool init(engine::Layer* mainLayer);
    const char* typeName() const override { return "SmartScene"; }

    // Closes every modal group, then puts `layer` (if any) alone at the bottom at z-order 0.
    void resetMainLayer(engine::Layer* layer);
    engine::Layer* getMainLayer() const { return m_mainLayer.get(); }
    // `afterShadow` shows the shadow first and pushes the layer when it has faded in. Delayed
    // pushes made while one is waiting follow it in push order, each behind a shadow of its own.
    // A non-modal layer has no shadow to wait for: a delayed push of one pushes nothing.
    void pushLayer(engine::Layer* layer, bool modal, bool afterShadow = false);

    void onEnter() override;
    void onExit() override;

    virtual void onLayerPushed(engine::Layer*) {}
    virtual void onLayerPoped(engine::Layer*) {}
    virtual const std::string& getShadowResource() const { return m_shadowResource; }
    virtual void setShadowResource(const std::string& path) { m_shadowResource = path; }
    virtual float getDurationShadowFade() const { return m_shadowFadeDuration; }
    virtual void setDurationShadowFade(float seconds) { m_shadowFadeDuration = seconds; }
    virtual float getOpacityShadowFade() const { return m_shadowOpacity; }
    virtual void setOpacityShadowFade(float opacity) { m_shadowOpacity = opacity; }
    virtual const engine::Color3B& getColorShadow() const { return m_shadowColor; }
    virtual void setColorShadow(const engine::Color3B& color) { m_shadowColor = color; }

    size_t getGroupCount() const { return m_groups.size(); }
    size_t getShadowCount() const { return m_shadows.size(); }
    engine::Sprite* getTopShadow() const { return m_shadows.empty() ? nullptr : m_shadows.back().get(); }

    // Makes "pushlayer:" of described layers push modal layers onto the running smart scene.
    static void installModalLayerPusher();

private:
    using Group = std::deque<IntrusivePtr<engine::Layer>>;

    void onLayerClosed(engine::Layer* layer);
    void onShadowAppearanceEnded();
    // Pushes the placeholder of the first waiting layer, whose shadow then fades in.
    void startNextPending();
    void pushShadow();
    void popShadow();
    // The local z-order of the last layer of the top group.
    int topZOrder(int whenEmpty) const;
    static void notifyExit(const Group& group);
    static void notifyEnter(const Group& group);

    IntrusivePtr<engine::Layer> m_mainLayer;
    bool m_shadowOnNextModalPush = true;
    // Modal layers waiting for their shadows, in push order.
    std::deque<IntrusivePtr<engine::Layer>> m_pendingLayers;
    IntrusivePtr<engine::Layer> m_placeholder;
    bool m_entered = false;
    std::deque<Group> m_groups;
    std::deque<IntrusivePtr<engine::Sprite>> m_shadows;
    std::string m_shadowResource = "images/square.png";
    float m_shadowFadeDuration = 0.2f;
    float m_shadowOpacity = 128;
    engine::Color3B m_shadowColor{0, 0, 0};
};
