// Owns the scene stack and the per-frame services (scheduler, action manager, event
// dispatcher) and advances one frame at a time.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

class Director {
public:
    static Director& getInstance();

    // Scene stack. Switches take effect at the start of the next frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Pops the top scene; popping the only scene ends the director.
    void popScene();
    void end() { m_ended = true; }
    bool isEnded() const { return m_ended; }
    Scene* getRunningScene() const { return m_runningScene.get(); }
    size_t getSceneStackSize() const { return m_sceneStack.size(); }

    // One frame without drawing: apply a pending scene switch, then step the scheduler.
    void tick(float dt);
    // Applies a pending scene switch now (the frame loop does this at the start of a frame).
    void applyPendingScene();

    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    void setDisplayStats(bool display) { m_displayStats = display; }
    bool isDisplayStats() const { return m_displayStats; }

    GLView* getOpenGLView() const { return m_glView.get(); }
    void setOpenGLView(std::unique_ptr<GLView> view);
    // Design-space view; with no GL view the default design size.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const;

    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }
    TextureCache* getTextureCache() const;
    Renderer* getRenderer() const { return m_renderer; }
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }

    // Drops every scene and callback and starts afresh; keeps the GL view. For tests and restarts.
    void reset();

private:
    Director();
    ~Director();
    void setNextScene();
    bool isOnStack(const Scene* scene) const;

    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
    std::unique_ptr<GLView> m_glView;
    Renderer* m_renderer = nullptr;

    std::vector<IntrusivePtr<Scene>> m_sceneStack;
    IntrusivePtr<Scene> m_runningScene;
    IntrusivePtr<Scene> m_nextScene;
    bool m_ended = false;
    bool m_animating = true;
    bool m_displayStats = false;
};

}  // namespace engine
