// An event that pushes, replaces or pops a scene of the engine's scene stack; scenes are built by name through a hook.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Scene.h"
#include "framework/events/EventBase.h"

class EventScene : public EventBase {
public:
    // Builds a new scene of that name; start-up installs the game's scene builder.
    static std::function<IntrusivePtr<engine::Scene>(const std::string& name)> GetScene;

    static IntrusivePtr<EventScene> create() { return make_intrusive<EventScene>(); }
    IntrusivePtr<EventBase> clone() const override { return copyOf(*this); }
    bool init() { return true; }

    // "push" and "replace" build the scene (nothing when none results); "pop" pops; others do nothing.
    void execute(NodeExt* context) override;
    // "action" and "scene"; other names go to the base.
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) override;

private:
    IntrusivePtr<engine::Scene> buildScene() const;

    std::string m_action;
    std::string m_scene;
};
