// The battle layer's "pause" button: the pause window opens as a modal layer over the battle,
// which stops until the window's resume button or the back key closes it.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "battle_ui/GameLayer.h"
#include "battle_ui/GamePauseLayer.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/MenuItem.h"
#include "framework/nodes/SmartScene.h"

namespace {

// Puts a real battle layer in its own SmartScene and makes that the running scene, because the
// pause window is added to the scene beside the layer. Tests press the button by calling the
// layer's "pause" callback directly.
class GameLayerPauseTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        layer = GameLayer::create();
        ASSERT_TRUE(layer);
        battle = SmartScene::create(layer.get());
        engine::Director::getInstance().replaceScene(battle.get());
        engine::Director::getInstance().applyPendingScene();
        // The callback opens no window while the battle menu is hidden, so the menu has to be
        // shown first.
        layer->getBattleMenu()->setVisible(true);
        pause = layer->get_callback_by_description("pause");
        ASSERT_TRUE(pause);
    }
    void TearDown() override {
        // The fixture lets go of its scene and layer before the base class tears down what they
        // were built on.
        battle.reset();
        layer.reset();
        HudFixture::TearDown();
    }

    // Gives null when the scene has no pause window, so it also serves as the check that the
    // window is closed.
    GamePauseLayer* window() const { return dynamic_cast<GamePauseLayer*>(battle->getChildByName("pause")); }

    IntrusivePtr<GameLayer> layer;
    IntrusivePtr<SmartScene> battle;
    NodeCallback pause;
};

TEST_F(GameLayerPauseTest, PauseOpensOneModalWindowThatStopsTheBattle) {
    pause(nullptr);
    // The second press has to add nothing: the two groups are the battle and a single window.
    pause(nullptr);
    ASSERT_TRUE(window());
    EXPECT_EQ(battle->getGroupCount(), 2u);
    EXPECT_FALSE(layer->isRunning());
    EXPECT_TRUE(window()->isRunning());
}

TEST_F(GameLayerPauseTest, ResumeButtonAndBackKeyCloseTheWindowAndTheBattleGoesOn) {
    struct Case {
        const char* name;
        bool byKey;
    };
    // Both cases run on the same battle, so the second also shows that the window can be opened
    // again after it was closed.
    for (const Case& c : {Case{"resume button", false}, Case{"back key", true}}) {
        SCOPED_TRACE(c.name);
        pause(nullptr);
        ASSERT_TRUE(window());
        if (c.byKey) {
            engine::InputInjector().keyTap(engine::KeyCode::BACK);
        } else {
            auto* resume = dynamic_cast<engine::MenuItem*>(window()->getChildByPath("menu/resume"));
            ASSERT_TRUE(resume);
            resume->activate();
        }
        // Gives the window time to close before the scene is checked.
        run(0.5f);
        EXPECT_FALSE(window());
        EXPECT_EQ(battle->getGroupCount(), 1u);
        EXPECT_TRUE(layer->isRunning());
    }
}

TEST_F(GameLayerPauseTest, NoWindowWhileTheBattleMenuIsHidden) {
    layer->getBattleMenu()->setVisible(false);
    pause(nullptr);
    EXPECT_FALSE(window());
    EXPECT_TRUE(layer->isRunning());
}

}  // namespace
