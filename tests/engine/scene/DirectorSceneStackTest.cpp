// The director's scene stack: switches wait for the next frame, and a scene is cleaned up
// (its schedules and actions dropped) exactly when it leaves the stack.
#include <gtest/gtest.h>

#include "engine/actions/Action.h"
#include "engine/actions/DelayTime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/DirectorTestSupport.h"

using namespace engine;

namespace {

class DirectorSceneStackTest : public test::DirectorTest {
protected:
    // A scene with a long action running on it, so its cleanup shows as the action's removal.
    static IntrusivePtr<Scene> busyScene() {
        IntrusivePtr<Scene> scene = Scene::create();
        // A thousand seconds far outlasts the few frames of 1/60 s run here, so the action cannot
        // end by itself and a count other than one points to cleanup.
        scene->runAction(DelayTime::create(1000));
        return scene;
    }
    static void nextFrame() { Director::getInstance().tick(1.f / 60); }
    static Scene* running() { return Director::getInstance().getRunningScene(); }
    // Still holds its action: exited scenes keep theirs (paused), cleaned-up scenes lose them.
    static bool keptItsAction(const Scene& scene) { return scene.getNumberOfRunningActions() == 1; }
};

TEST_F(DirectorSceneStackTest, SwitchesWaitForTheNextFrame) {
    Director& director = Director::getInstance();
    IntrusivePtr<Scene> first = busyScene();
    director.runWithScene(first);
    // Even the very first scene is only queued: there is no running scene until a frame has
    // passed.
    EXPECT_EQ(running(), nullptr);
    nextFrame();
    ASSERT_EQ(running(), first.get());

    struct Case {
        const char* what;
        void (Director::*change)(Scene*);
    };
    // The order of the two cases matters. Each round starts from the scene the previous one left
    // running, and that scene is then held by the director alone, because the round's own pointer
    // has gone. Replacing comes first, while the outgoing scene is still held by "first"; pushing
    // comes second and keeps the outgoing scene on the stack. That is why "before" can still be
    // read after the frame in both rounds.
    for (const Case& c : {Case{"replace", &Director::replaceScene}, Case{"push", &Director::pushScene}}) {
        SCOPED_TRACE(c.what);
        IntrusivePtr<Scene> next = busyScene();
        Scene* before = running();
        (director.*c.change)(next.get());
        EXPECT_EQ(running(), before);
        EXPECT_TRUE(before->isRunning());
        EXPECT_FALSE(next->isRunning());
        nextFrame();
        EXPECT_EQ(running(), next.get());
        EXPECT_FALSE(before->isRunning());
    }
    Scene* top = running();
    // The stack holds two scenes by now, the replacement and the one pushed over it. Popping also
    // waits, so the top scene is still running right after the call.
    director.popScene();
    EXPECT_EQ(running(), top);
    EXPECT_TRUE(top->isRunning());
}

TEST_F(DirectorSceneStackTest, OnlyScenesThatLeaveTheStackAreCleanedUp) {
    Director& director = Director::getInstance();
    IntrusivePtr<Scene> bottom = busyScene();
    director.runWithScene(bottom);
    nextFrame();

    IntrusivePtr<Scene> pushed = busyScene();
    director.pushScene(pushed);
    nextFrame();
    EXPECT_TRUE(keptItsAction(*bottom)) << "a scene pushed over keeps its actions for later";

    director.popScene();
    nextFrame();
    // The pop brings back the same scene object with its action intact, since being covered was an
    // exit without cleanup.
    EXPECT_EQ(running(), bottom.get());
    EXPECT_FALSE(keptItsAction(*pushed)) << "the popped scene is cleaned up";
    EXPECT_TRUE(keptItsAction(*bottom));

    IntrusivePtr<Scene> replacement = busyScene();
    director.replaceScene(replacement);
    nextFrame();
    EXPECT_FALSE(keptItsAction(*bottom)) << "the replaced scene is cleaned up";
}

TEST_F(DirectorSceneStackTest, PushThenReplaceInOneFrameKeepsTheSceneBelowIntact) {
    Director& director = Director::getInstance();
    IntrusivePtr<Scene> bottom = busyScene();
    director.runWithScene(bottom);
    nextFrame();

    IntrusivePtr<Scene> dialog = busyScene();
    IntrusivePtr<Scene> replacement = busyScene();
    // Both requests are made before any frame runs, so they must add up on the stack: the push
    // gives bottom, dialog, and the replace swaps only the top, giving bottom, replacement. Were
    // the replace applied to the running scene instead, bottom would be lost and the size would be
    // 1.
    director.pushScene(dialog);
    director.replaceScene(replacement);
    nextFrame();
    EXPECT_EQ(running(), replacement.get());
    EXPECT_EQ(director.getSceneStackSize(), 2u);
    EXPECT_TRUE(keptItsAction(*bottom)) << "the scene below stays on the stack";

    // Popping the replacement shows that bottom was not merely left on the stack but can run again
    // with its action.
    director.popScene();
    nextFrame();
    EXPECT_EQ(running(), bottom.get());
    EXPECT_TRUE(bottom->isRunning());
    EXPECT_TRUE(keptItsAction(*bottom));
}

}  // namespace
