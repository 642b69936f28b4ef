/*
 * Keeps a stack of scenes and one pending scene, and turns any number of stack changes into a
 * single switch. runWithScene, replaceScene and pushScene only edit the stack and m_nextScene; the
 * scenes' onExit, cleanup and onEnter run later, from setNextScene. tick applies that switch first
 * and then steps the scheduler, so callbacks of a frame already see the new scene.
 */
#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {

Director& Director::getInstance() {
    // Never destroyed: nodes released during process exit still reach the services.
    static Director* instance = new Director();
    return *instance;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>()),
      m_glView(std::make_unique<GLView>()) {
    // tick never steps the action manager itself; actions advance through this hook, which the
    // scheduler holds.
    m_scheduler->setSystemUpdate([this](float dt) { m_actionManager->update(dt); });
}

Director::~Director() = default;

void Director::runWithScene(Scene* scene) {
    if (!scene || m_runningScene || m_nextScene) {
        replaceScene(scene);
        return;
    }
    m_sceneStack.emplace_back(scene);
    m_nextScene = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (m_sceneStack.empty()) {
        runWithScene(scene);
        return;
    }
    // The old top loses its place on the stack here, but m_runningScene still holds it if it is
    // running, so it lives on until the switch.
    m_sceneStack.back() = scene;
    m_nextScene = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    m_sceneStack.emplace_back(scene);
    m_nextScene = scene;
}

void Director::popScene() {
    if (m_sceneStack.empty()) return;
    m_sceneStack.pop_back();
    if (m_sceneStack.empty()) {
        end();
        return;
    }
    m_nextScene = m_sceneStack.back();
}

void Director::applyPendingScene() {
    if (m_nextScene) setNextScene();
}

bool Director::isOnStack(const Scene* scene) const {
    return std::any_of(m_sceneStack.begin(), m_sceneStack.end(),
                       [scene](const IntrusivePtr<Scene>& kept) { return kept.get() == scene; });
}

// Several switches in one frame add up to one change of the stack, so whether the scene that
// ran is cleaned up is decided here, by whether it is still on the stack to come back to.
void Director::setNextScene() {
    // The pending scene is taken and cleared before any callback runs, so a switch requested from
    // onExit or onEnter is kept for the next call instead of being wiped. With A running, pushing
    // B and popping it in one frame leaves A pending, and A neither exits nor enters again.
    IntrusivePtr<Scene> next = m_nextScene;
    m_nextScene = nullptr;
    if (next == m_runningScene) return;
    if (IntrusivePtr<Scene> previous = m_runningScene) {
        previous->onExit();
        // A scene covered by pushScene only exits and keeps its paused actions and schedules for
        // its return; a replaced or popped one is cleaned up.
        if (!isOnStack(previous.get())) previous->cleanup();
    }
    m_runningScene = next;
    m_runningScene->onEnter();
}

void Director::tick(float dt) {
    applyPendingScene();
    m_scheduler->update(dt);
}

void Director::setOpenGLView(std::unique_ptr<GLView> view) {
    if (view) m_glView = std::move(view);
}

Size Director::getVisibleSize() const { return m_glView->getVisibleSize(); }
Vec2 Director::getVisibleOrigin() const { return m_glView->getVisibleOrigin(); }
Size Director::getWinSize() const { return m_glView->getDesignResolutionSize(); }

void Director::reset() {
    m_nextScene = nullptr;
    // The local reference keeps the scene alive through both calls, even if a callback drops the
    // others.
    if (IntrusivePtr<Scene> running = m_runningScene) {
        running->onExit();
        running->cleanup();
    }
    m_runningScene = nullptr;
    m_sceneStack.clear();
    m_actionManager->removeAllActions();
    m_eventDispatcher->removeAllEventListeners();
    m_scheduler->removeAll();
    m_scheduler->setTimeScale(1);
    m_ended = false;
    m_animating = true;
}

}  // namespace engine
