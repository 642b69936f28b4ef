// The built-in player in the first level of the game's own data, stepped headless.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AppTestSupport.h"
#include "app/AutoPlayer.h"
#include "app/BattleDriver.h"
#include "app/BattleLauncher.h"
#include "app/GameApplication.h"
#include "app/LaunchOptions.h"
#include "battle_ui/GameLayer.h"
#include "engine/Layer.h"
#include "framework/SmartScene.h"

namespace {

using app_test::AppTest;

class AutoPlayerTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        engine::FileUtils::getInstance().setResourceRoots(LaunchOptions().resourceRoots());
        m_app.setFirstSceneMaker([] { return IntrusivePtr<engine::Scene>(BattleLauncher::open(0, kGameModeNormal)); });
        m_app.applicationDidFinishLaunching();
        m_driver.start();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance().tick(1.f / 60);
    }
    SmartScene* scene() { return dynamic_cast<SmartScene*>(engine::Director::getInstance().getRunningScene()); }

    GameApplication m_app;
    BattleDriver m_driver{nullptr};
};

TEST_F(AutoPlayerTest, ClosesAWindowThatOpensOverTheBattleThroughItsCloseControl) {
    struct Case {
        const char* window;
        std::function<void(SmartScene&)> open;
    };
    const Case cases[] = {
        {"unit description",
         [](SmartScene& scene) {
             // As a tap on a "New enemy!" notice pushes it.
             IntrusivePtr<engine::Layer> window = xmlLoader::load_node<engine::Layer>("ini/unitinfo/grunt.xml");
             ASSERT_TRUE(window);
             scene.pushLayer(window.get(), true, false);
         }},
        {"pause", [](SmartScene&) { GameLayer::getInstance()->menuPause(); }},
    };
    frames(60);
    ASSERT_TRUE(GameLayer::getInstance());
    for (const Case& c : cases) {
        c.open(*scene());
        ASSERT_EQ(scene()->getGroupCount(), 2u) << c.window << " did not open";
        frames(3 * AutoPlayer::kThinkFrames);
        EXPECT_EQ(scene()->getGroupCount(), 1u) << "the " << c.window << " window is still open";
    }
    // The battle goes on: the player builds once the windows are gone.
    frames(600);
    EXPECT_GT(GameLayer::getInstance()->getTowersBuilt(), 0);
}

}  // namespace
