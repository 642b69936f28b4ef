/*
 * Exercises the layer stack of SmartScene, where layers are kept in groups and a modal push opens
 * a new group above a shadow sprite. The fixture runs a scene with one main layer, and the tests
 * push, remove or replace layers while advance() moves time on for fades and delayed pushes. Group
 * count, shadow count, z orders and isRunning() show the state of the stack. CountingLayer adds a
 * touch counter, which tells whether a layer still receives input.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <unistd.h>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "framework/nodes/LayerExt.h"
#include "framework/nodes/SmartScene.h"
#include "tests/framework/MenuTestSupport.h"

namespace {

// A layer that counts the touches it hears.
class CountingLayer : public engine::Layer {
public:
    static IntrusivePtr<CountingLayer> create() { return make_intrusive<CountingLayer>(); }
    // The listener is bound to this layer in the scene graph, so whether it hears a touch depends
    // on the layer's own state. It returns false and claims no touch; the counter only records
    // that the touch arrived.
    bool init() override {
        if (!Layer::init()) return false;
        auto listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touches;
            return false;
        };
        engine::Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(),
                                                                                                     this);
        return true;
    }
    int touches = 0;
};

class SmartSceneTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        main = CountingLayer::create();
        smart = SmartScene::create(main.get());
        smart->setShadowResource(writePicture("shadow", 1, 1));
        run(smart.get());
    }
    // Lets go of the scene before the base fixture tears down what the scene was running in. The
    // main layer is still held by its own member until the fixture is destroyed.
    void TearDown() override {
        smart = nullptr;
        MenuFixture::TearDown();
    }

    IntrusivePtr<CountingLayer> main;
    IntrusivePtr<SmartScene> smart;
};

TEST_F(SmartSceneTest, ModalPushPausesTheLayersBelowBehindAFadingShadow) {
    auto modal = CountingLayer::create();
    smart->pushLayer(modal.get(), true);
    EXPECT_EQ(smart->getGroupCount(), 2u);
    // Paused here means not running, yet still a visible child of the scene, so the picture below
    // the shadow stays on screen.
    EXPECT_FALSE(main->isRunning());
    EXPECT_EQ(main->getParent(), smart.get());
    EXPECT_TRUE(main->isVisible());
    // Each modal push takes two z steps: the shadow goes one above the layer below, the modal
    // layer one above the shadow.
    EXPECT_EQ(modal->getLocalZOrder(), main->getLocalZOrder() + 2);
    engine::Sprite* shadow = smart->getTopShadow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getName(), "shadow");
    EXPECT_EQ(shadow->getLocalZOrder(), main->getLocalZOrder() + 1);
    EXPECT_EQ(shadow->getOpacity(), 0);
    // The shadow starts at opacity 0 and has reached 128 after a quarter of a second; the other
    // tests use the same time to let a fade-in finish.
    advance(0.25f);
    EXPECT_EQ(shadow->getOpacity(), 128);

    input.tap(engine::Vec2(100, 100));
    EXPECT_EQ(main->touches, 0);
    EXPECT_EQ(modal->touches, 1);
}

TEST_F(SmartSceneTest, ClosingTheModalLayerFadesTheShadowAndResumesTheLayersBelow) {
    auto modal = CountingLayer::create();
    smart->pushLayer(modal.get(), true);
    advance(0.25f);
    // A reference of its own keeps the sprite alive after the scene drops it. The shadow leaves
    // the count at once when the modal closes, but stays in the tree while it fades out, so its
    // parent is checked only after 0.3 seconds.
    IntrusivePtr<engine::Sprite> shadow(smart->getTopShadow());
    modal->removeFromParent();
    EXPECT_EQ(smart->getGroupCount(), 1u);
    EXPECT_EQ(smart->getShadowCount(), 0u);
    EXPECT_TRUE(main->isRunning());
    advance(0.3f);
    EXPECT_EQ(shadow->getParent(), nullptr);
    input.tap(engine::Vec2(100, 100));
    EXPECT_EQ(main->touches, 1);
}

TEST_F(SmartSceneTest, DelayedPushWaitsForTheShadow) {
    auto modal = CountingLayer::create();
    smart->pushLayer(modal.get(), true, true);
    // While the push waits, the layer has no parent, but its shadow already counts and the main
    // layer is already paused, so nothing below can react in the meantime.
    EXPECT_EQ(modal->getParent(), nullptr);
    EXPECT_EQ(smart->getShadowCount(), 1u);
    EXPECT_FALSE(main->isRunning());
    advance(0.25f);
    EXPECT_EQ(modal->getParent(), smart.get());
    EXPECT_TRUE(modal->isRunning());
    EXPECT_EQ(smart->getGroupCount(), 2u);
    // The placeholder's shadow now belongs to the layer.
    EXPECT_EQ(smart->getShadowCount(), 1u);
    EXPECT_EQ(smart->getTopShadow()->getOpacity(), 128);
    EXPECT_EQ(modal->getLocalZOrder(), 2);
    modal->removeFromParent();
    EXPECT_EQ(smart->getShadowCount(), 0u);
    EXPECT_TRUE(main->isRunning());
}

// A second delayed push while the first waits comes after it, behind a shadow of its own.
TEST_F(SmartSceneTest, DelayedPushesWhileOneWaitsFollowInPushOrder) {
    auto first = CountingLayer::create();
    auto second = CountingLayer::create();
    smart->pushLayer(first.get(), true, true);
    smart->pushLayer(second.get(), true, true);
    // The delays run one after the other: the first layer enters after 0.25 seconds and the second
    // after another 0.25. At the end there are three groups, the main one and two modal ones, with
    // one shadow for each modal group.
    advance(0.25f);
    EXPECT_EQ(first->getParent(), smart.get());
    EXPECT_EQ(second->getParent(), nullptr);
    advance(0.25f);
    EXPECT_TRUE(second->isRunning());
    EXPECT_FALSE(first->isRunning());
    EXPECT_GT(second->getLocalZOrder(), first->getLocalZOrder());
    EXPECT_EQ(smart->getGroupCount(), 3u);
    EXPECT_EQ(smart->getShadowCount(), 2u);

    // Closing from the top wakes one group at a time: first runs again while the main layer still
    // waits for its own turn.
    second->removeFromParent();
    EXPECT_TRUE(first->isRunning());
    first->removeFromParent();
    EXPECT_EQ(smart->getGroupCount(), 1u);
    EXPECT_EQ(smart->getShadowCount(), 0u);
    EXPECT_TRUE(main->isRunning());
}

TEST_F(SmartSceneTest, DelayedNonModalPushOnlyRemembersTheLayer) {
    auto layer = CountingLayer::create();
    smart->pushLayer(layer.get(), false, true);
    advance(0.3f);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(smart->getGroupCount(), 1u);
    // A null layer is ignored even for a modal push, so no group or shadow is made for it.
    smart->pushLayer(nullptr, true);
    EXPECT_EQ(smart->getGroupCount(), 1u);
}

TEST_F(SmartSceneTest, ClosingRuleFollowsTheLastLayerOfTheTopGroup) {
    auto modal = CountingLayer::create();
    auto above = CountingLayer::create();
    smart->pushLayer(modal.get(), true);
    smart->pushLayer(above.get(), false);
    // A layer pushed into the same group also moves up by two, although it brings no shadow. With
    // the main layer at 0, the modal gets 2 and this one 4.
    EXPECT_EQ(above->getLocalZOrder(), modal->getLocalZOrder() + 2);
    // The modal closing under a later layer of its group leaves the stack as it is.
    modal->removeFromParent();
    EXPECT_EQ(smart->getGroupCount(), 2u);
    EXPECT_FALSE(main->isRunning());
    // The last layer closes the whole group.
    above->removeFromParent();
    EXPECT_EQ(smart->getGroupCount(), 1u);
    EXPECT_TRUE(main->isRunning());
}

TEST_F(SmartSceneTest, SceneExitAndReturnKeepTheLowerGroupsPaused) {
    auto modal = CountingLayer::create();
    smart->pushLayer(modal.get(), true);
    auto other = engine::Scene::create();
    // Leaving the stage stops the modal layer too, which must not be mistaken for closing it, so
    // the group count stays at 2. On return only the top group may start again; a plain restart of
    // all children would wake the main layer under the shadow.
    run(other.get());
    EXPECT_FALSE(modal->isRunning());
    EXPECT_EQ(smart->getGroupCount(), 2u);
    run(smart.get());
    EXPECT_TRUE(modal->isRunning());
    EXPECT_FALSE(main->isRunning());
}

TEST_F(SmartSceneTest, ResetMainLayerUnwindsEveryModalGroup) {
    // The temporary pointer is gone at the end of the statement, so the scene's own reference is
    // what keeps the pushed layer alive.
    smart->pushLayer(CountingLayer::create().get(), true);
    smart->pushLayer(CountingLayer::create().get(), true);
    EXPECT_EQ(smart->getGroupCount(), 3u);
    auto next = CountingLayer::create();
    smart->resetMainLayer(next.get());
    EXPECT_EQ(smart->getGroupCount(), 1u);
    EXPECT_EQ(smart->getMainLayer(), next.get());
    EXPECT_EQ(main->getParent(), nullptr);
    EXPECT_TRUE(next->isRunning());
    EXPECT_EQ(next->getLocalZOrder(), 0);
}

TEST_F(SmartSceneTest, PushLayerDescriptionPushesAModalLayer) {
    engine::FileUtils::getInstance().addResourceRootFront(::testing::TempDir());
    const std::string full = temporaryFile("pushed", ".xml");
    // Cuts the folder off the full name, leaving a path that is found through the resource root
    // added above.
    const std::string path = full.substr(::testing::TempDir().size());
    { std::ofstream(full) << "<node type='layerext'/>"; }
    auto layer = LayerExt::create();
    // Puts the layer into the main group first, so the count of 2 after the callback can only come
    // from a new modal group.
    smart->pushLayer(layer.get(), false);
    NodeCallback push = layer->get_callback_by_description("pushlayer:" + path);
    ASSERT_TRUE(push);
    push(nullptr);
    EXPECT_EQ(smart->getGroupCount(), 2u);
    engine::FileUtils::getInstance().reset();
}

}  // namespace
