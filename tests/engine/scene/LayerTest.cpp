/*
 * Checks that a layer fills the visible area, hears keys only while its keyboard is enabled and it
 * is running, and passes touches to overridden handlers. Injected input goes through the engine's
 * event dispatch to a test layer, which appends a word to a list for each event it hears. The
 * tests then compare that list, so a lost, doubled or misplaced event shows up as a wrong sequence
 * or length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/engine/DirectorTestSupport.h"

using namespace engine;

namespace {

// Counts the keys it hears and binds an all-at-once listener to its touch handlers.
class KeyLayer : public Layer {
public:
    static IntrusivePtr<KeyLayer> create() { return make_intrusive<KeyLayer>(); }
    bool init() override {
        if (!Layer::init()) return false;
        auto listener = EventListenerTouchAllAtOnce::create();
        // The lambdas call the handlers through the captured object, so an override in a derived
        // class is the one that runs. They hold a plain pointer to the layer and do not keep it
        // alive.
        listener->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
        listener->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
        Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
        return true;
    }
    // Only the press tells the back key apart; every release is recorded as "up", whichever key it
    // was.
    void onKeyPressed(KeyCode key, Event*) override { heard.push_back(key == KeyCode::BACK ? "back down" : "down"); }
    void onKeyReleased(KeyCode, Event*) override { heard.push_back("up"); }
    void onTouchesBegan(const std::vector<Touch*>&, Event*) override { heard.push_back("touch"); }
    void onTouchesEnded(const std::vector<Touch*>&, Event*) override { heard.push_back("lift"); }

    std::vector<std::string> heard;
};

class LayerTest : public test::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        scene = test::runEmptyScene();
        // The scene is already running when the layer is added, so the layer is running before
        // each test body starts.
        layer = KeyLayer::create();
        scene->addChild(layer);
    }

    IntrusivePtr<Scene> scene;
    IntrusivePtr<KeyLayer> layer;
    InputInjector input;
};

TEST_F(LayerTest, FillsTheVisibleSizeWithItsOriginAtItsPosition) {
    EXPECT_EQ(layer->getContentSize(), Director::getInstance().getVisibleSize());
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->convertToWorldSpace(Vec2::ZERO), Vec2(10, 20));
}

TEST_F(LayerTest, KeyboardCanBeSwitchedOnAndOffRepeatedly) {
    for (int round = 0; round < 3; ++round) {
        layer->heard.clear();
        layer->setKeyboardEnabled(true);
        // Enabling twice must not register twice: one tap has to give exactly two words, where a
        // second listener would give four.
        layer->setKeyboardEnabled(true);
        EXPECT_TRUE(layer->isKeyboardEnabled());
        input.keyTap(KeyCode::BACK);
        EXPECT_EQ(layer->heard, (std::vector<std::string>{"back down", "up"}));
        layer->setKeyboardEnabled(false);
        EXPECT_FALSE(layer->isKeyboardEnabled());
        input.keyTap(KeyCode::BACK);
        // The tap made while the keyboard was off adds nothing, so the two words from before
        // remain.
        EXPECT_EQ(layer->heard.size(), 2u);
    }
}

TEST_F(LayerTest, KeyboardFollowsTheLayersRunningState) {
    IntrusivePtr<KeyLayer> offstage = KeyLayer::create();
    // Enabling is allowed outside the tree, but no key is heard until the layer enters the running
    // scene.
    offstage->setKeyboardEnabled(true);
    input.keyTap(KeyCode::A);
    EXPECT_TRUE(offstage->heard.empty());
    scene->addChild(offstage);
    input.keyTap(KeyCode::A);
    EXPECT_EQ(offstage->heard, (std::vector<std::string>{"down", "up"}));
    // Removal cleans the layer up: the keyboard is off, and can be switched on again.
    offstage->removeFromParent();
    EXPECT_FALSE(offstage->isKeyboardEnabled());
    scene->addChild(offstage);
    offstage->setKeyboardEnabled(true);
    // Only a press this time, so one word joins the two already recorded: 2 + 1 = 3.
    input.keyPressed(KeyCode::A);
    EXPECT_EQ(offstage->heard.size(), 3u);
}

TEST_F(LayerTest, TouchHandlersAreVirtual) {
    // No call switches touches on here; the listener registered in init is enough.
    input.tap({100, 100});
    EXPECT_EQ(layer->heard, (std::vector<std::string>{"touch", "lift"}));
}

}  // namespace
