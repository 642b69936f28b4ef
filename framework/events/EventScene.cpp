/*
 * Changes the director's scene stack according to a stored action word. Scenes come from a static
 * hook shared by all events of this class, which has to be installed before a push or replace can
 * have an effect. Popping needs neither the hook nor a scene name.
 */
#include "framework/events/EventScene.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"

std::function<IntrusivePtr<engine::Scene>(const std::string& name)> EventScene::GetScene;

IntrusivePtr<engine::Scene> EventScene::buildScene() const {
    // An unset hook and a hook that returns nothing end the same way: a log line and a null scene.
    IntrusivePtr<engine::Scene> scene = GetScene ? GetScene(m_scene) : nullptr;
    if (!scene) engine::log("EventScene: no scene built for [%s]", m_scene.c_str());
    return scene;
}

void EventScene::execute(NodeExt* /*context*/) {
    engine::Director& director = engine::Director::getInstance();
    if (m_action == "push") {
        // The scene is built before the director is called, so a failed build leaves the stack
        // untouched.
        if (IntrusivePtr<engine::Scene> scene = buildScene()) director.pushScene(scene);
    } else if (m_action == "replace") {
        if (IntrusivePtr<engine::Scene> scene = buildScene()) director.replaceScene(scene);
    } else if (m_action == "pop") {
        director.popScene();
    }
}

void EventScene::setParam(const std::string& name, const std::string& value) {
    if (name == "action") {
        m_action = value;
    } else if (name == "scene") {
        m_scene = value;
    } else {
        EventBase::setParam(name, value);
    }
}

std::string EventScene::getParam(const std::string& name) {
    if (name == "action") return m_action;
    if (name == "scene") return m_scene;
    return "";
}
