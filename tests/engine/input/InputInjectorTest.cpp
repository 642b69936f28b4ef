/*
 * Checks that the input injector turns scripted fingers, keys and wheel turns into events as a
 * device would, keeping one touch object per finger from down to up. An all-at-once listener on
 * the running scene records what arrives. The last test also records the inputs themselves and
 * plays them into a second injector, which must produce the same touch events again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class InputInjectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().reset();
        IntrusivePtr<Scene> scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        Director::getInstance().applyPendingScene();
        listener = EventListenerTouchAllAtOnce::create();
        auto record = [this](const std::vector<Touch*>& touches, Event*) { seen.push_back(touches); };
        // One recorder serves the four phases, so the list holds one entry per event. The entries
        // are plain pointers and may be followed only while the touches live.
        listener->onTouchesBegan = listener->onTouchesMoved = listener->onTouchesEnded = listener->onTouchesCancelled =
            record;
        Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    }
    void TearDown() override { Director::getInstance().reset(); }

    IntrusivePtr<EventListenerTouchAllAtOnce> listener;
    std::vector<std::vector<Touch*>> seen;
    InputInjector input;
};

TEST_F(InputInjectorTest, OneFingerKeepsOneTouchWithItsHistory) {
    input.touchBegan(3, {10, 20});
    input.touchMoved(3, {15, 22});
    input.touchMoved(3, {18, 30});
    // This reference keeps the touch alive after the finger is lifted, so the recorded pointers
    // can still be compared with it.
    IntrusivePtr<Touch> touch = input.getTouch(3);
    ASSERT_TRUE(touch);
    EXPECT_EQ(touch->getID(), 3);
    EXPECT_EQ(touch->getStartLocation(), Vec2(10, 20));
    EXPECT_EQ(touch->getPreviousLocation(), Vec2(15, 22));
    EXPECT_EQ(touch->getLocation(), Vec2(18, 30));
    // Location minus previous location: (18, 30) - (15, 22) = (3, 8).
    EXPECT_EQ(touch->getDelta(), Vec2(3, 8));
    input.touchEnded(3);
    EXPECT_EQ(input.getTouch(3), nullptr);
    // One began, two moves and one ended, carrying the same touch object each time.
    ASSERT_EQ(seen.size(), 4u);
    for (const auto& touches : seen) EXPECT_EQ(touches, std::vector<Touch*>{touch.get()});
    EXPECT_EQ(touch->getLocation(), Vec2(18, 30));
}

TEST_F(InputInjectorTest, TwoFingersMoveInOneEvent) {
    input.touchesBegan({{0, {0, 0}}, {1, {100, 0}}});
    input.touchesMoved({{0, {-10, 0}}, {1, {110, 0}}});
    EXPECT_EQ(input.getActiveTouchCount(), 2u);
    ASSERT_EQ(seen.size(), 2u);
    ASSERT_EQ(seen[1].size(), 2u);
    // Both fingers have moved by the time the event is heard: from -10 to 110 is 120.
    EXPECT_EQ(seen[1][0]->getLocation().distance(seen[1][1]->getLocation()), 120);
    input.touchCancelled(0);
    EXPECT_EQ(input.getActiveTouchCount(), 1u);
}

TEST_F(InputInjectorTest, FingersThatAreNotDownOrAlreadyDownAreIgnored) {
    input.touchMoved(5, {1, 1});
    input.touchEnded(5);
    input.touchBegan(5, {1, 1});
    Touch* first = input.getTouch(5);
    input.touchBegan(5, {9, 9});
    EXPECT_EQ(input.getTouch(5), first);
    EXPECT_EQ(first->getLocation(), Vec2(1, 1));
    // Of the four calls just the first began of finger 5 makes an event; the second leaves the
    // touch at (1, 1).
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(InputInjectorTest, EveryInputIsHeardAndPerformedAgainTheSame) {
    std::vector<InputInjector::Input> heard;
    input.setListener([&heard](const InputInjector::Input& one) { heard.push_back(one); });
    // Touches are gone once lifted: what each event carried is kept as locations.
    std::vector<std::vector<Vec2>> locations;
    // Swaps the callbacks of the listener that is already registered, so the recorder from SetUp
    // no longer runs in this test.
    listener->onTouchesBegan = listener->onTouchesMoved = listener->onTouchesEnded = listener->onTouchesCancelled =
        [&locations](const std::vector<Touch*>& touches, Event*) {
            locations.emplace_back();
            for (Touch* touch : touches) locations.back().push_back(touch->getLocation());
        };
    // A pinch, a tap (heard as its two halves), a cancel, a key and a wheel turn.
    input.touchesBegan({{0, {0, 0}}, {1, {100, 0}}});
    input.touchesMoved({{0, {-10, 0}}, {1, {110, 0}}});
    input.touchesEnded({{0, {-10, 0}}, {1, {110, 0}}});
    input.tap({40, 50}, 2);
    input.touchBegan(3, {1, 2});
    input.touchCancelled(3);
    input.keyTap(KeyCode::BACK);
    input.scroll(0, -2, {30, 40});
    // Three for the pinch, two each for the tap, the cancelled touch and the key, and one for the
    // wheel. Indexes 3, 7 and 9 below follow from this order.
    ASSERT_EQ(heard.size(), 10u);
    EXPECT_EQ(heard[3].kind, InputInjector::Input::Kind::TouchesBegan);
    EXPECT_EQ(heard[7].kind, InputInjector::Input::Kind::KeyPressed);
    EXPECT_EQ(heard[9].scroll, Vec2(0, -2));
    const std::vector<std::vector<Vec2>> live = locations;
    // The ten inputs less the two key halves and the wheel turn, which reach no touch listener.
    EXPECT_EQ(live.size(), 7u);

    locations.clear();
    // A fresh injector starts with no finger down and has no input listener, so replaying does not
    // add to the list being walked.
    InputInjector again;
    for (const InputInjector::Input& one : heard) again.perform(one);
    EXPECT_EQ(locations, live);
}

}  // namespace
