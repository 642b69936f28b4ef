// The desktop shell's loop hook runs every iteration, also while the window is minimised and
// no frame is stepped or drawn: work with deadlines of its own (notifications) goes on there.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/platform/DesktopApplication.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

class MinimisedAtOnce : public DesktopApplication {
public:
    bool applicationDidFinishLaunching() override {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_MINIMIZED;
        SDL_PushEvent(&event);
        IntrusivePtr<Scene> scene = Scene::create();
        scene->schedule([this](float) { ++steps; }, "count");
        Director::getInstance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { background = true; }
    void applicationLoopIteration() override { ++iterations; }

    bool background = false;
    int iterations = 0;
    int steps = 0;
};

TEST(DesktopLoop, TheIterationHookRunsWhileMinimised) {
    MinimisedAtOnce app;
    DesktopApplication::Options options;
    options.window.width = 200;
    options.window.height = 100;
    options.frames = 3;
    ASSERT_EQ(app.run(options), 0);
    Director::getInstance().reset();
    EXPECT_TRUE(app.background);
    EXPECT_EQ(app.iterations, 3);
    EXPECT_EQ(app.steps, 0);
}

}  // namespace
}  // namespace engine
