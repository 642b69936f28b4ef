// The desktop shell's loop hook runs every iteration, also while the window is minimised and
// no frame is stepped or drawn: work with deadlines of its own (notifications) goes on there.
// A run that asks for only some frames to be drawn steps every frame and walks the scene on the
// others as a drawn frame does.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <vector>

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

// Counts the steps; on the second step a child is put in front of its older sibling, which
// only the scene's walk puts in its place among the children.
class ReorderedOnTheSecondStep : public DesktopApplication {
public:
    bool applicationDidFinishLaunching() override {
        IntrusivePtr<Scene> scene = Scene::create();
        front = Node::create();
        scene->addChild(Node::create().get(), 1);
        scene->addChild(front.get(), 2);
        scene->schedule(
            [this](float) {
                if (++steps == 2) front->setLocalZOrder(0);
            },
            "count");
        Director::getInstance().runWithScene(scene);
        return true;
    }

    IntrusivePtr<Node> front;
    int steps = 0;
};

TEST(DesktopLoop, FramesNotWantedAreSteppedAndWalkedButNotDrawn) {
    ReorderedOnTheSecondStep app;
    DesktopApplication::Options options;
    options.window.width = 200;
    options.window.height = 100;
    options.frames = 6;
    std::vector<int> asked, drawn;
    options.drawsFrame = [&asked](int frame) {
        asked.push_back(frame);
        return frame == 4;
    };
    options.onFrameDrawn = [&drawn](int frame) { drawn.push_back(frame); };
    bool firstAfterWalk = false;
    options.beforeStep = [&app, &firstAfterWalk] {
        // Before the third step: the second frame was not drawn, yet its walk has sorted the children.
        if (app.steps == 2) firstAfterWalk = Director::getInstance().getRunningScene()->getChildren().front() == app.front;
    };
    ASSERT_EQ(app.run(options), 0);
    Director::getInstance().reset();
    EXPECT_EQ(app.steps, 6);
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(drawn, std::vector<int>{4});
    EXPECT_TRUE(firstAfterWalk);
}

// The last frame of a counted run that writes a picture is drawn whatever the answer.
TEST(DesktopLoop, TheCapturedLastFrameIsDrawnEvenWhenNotWanted) {
    ReorderedOnTheSecondStep app;
    DesktopApplication::Options options;
    options.window.width = 200;
    options.window.height = 100;
    options.frames = 3;
    options.screenshotPath = ::testing::TempDir() + "desktop_loop_last_frame.png";
    std::vector<int> drawn;
    options.drawsFrame = [](int) { return false; };
    options.onFrameDrawn = [&drawn](int frame) { drawn.push_back(frame); };
    ASSERT_EQ(app.run(options), 0);
    Director::getInstance().reset();
    EXPECT_EQ(drawn, std::vector<int>{2});
    EXPECT_TRUE(std::remove(options.screenshotPath.c_str()) == 0) << "the picture was written";
}

}  // namespace
}  // namespace engine
