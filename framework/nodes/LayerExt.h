// A layer built from descriptions that runs its "appearance" events once and closes by "disappearance" or the back key.
#pragma once

#include <functional>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "framework/nodes/NodeExt.h"

class LayerExt : public engine::Layer, public NodeExt {
public:
    // Puts a layer on a scene as a modal layer; the scene stack installs it.
    using ModalLayerPusher = std::function<void(engine::Scene* scene, engine::Layer* layer)>;

    static IntrusivePtr<LayerExt> create() { return make_intrusive<LayerExt>(); }
    // Size 0 x 0 and a back-key listener.
    bool init() override;
    void onEnter() override;

    virtual void appearance();
    // When forced or running: the "disappearance" events, or without them removal at the next action step.
    virtual void disappearance(bool force);
    // "close", "pushlayer:<file>", else the node extension's descriptions.
    NodeCallback get_callback_by_description(const std::string& description) override;
    virtual bool getDispatchKeyBack() const { return m_dispatchKeyBack; }
    virtual void setDispatchKeyBack(bool value) { m_dispatchKeyBack = value; }

    // Installs (or with an empty function removes) what "pushlayer:" uses to push.
    static void setModalLayerPusher(ModalLayerPusher pusher);

    const char* typeName() const override { return "LayerExt"; }

private:
    void pushLayer(const std::string& path);

    bool m_pendingAppearance = true;
    bool m_dispatchKeyBack = true;
};
