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
#include "app/SmartAutoPlayer.h"
#include "battle/WaveGenerator.h"
#include "battle_ui/GameLayer.h"
#include "battle_ui/MenuCreateTower.h"
#include "battle_ui/MenuTower.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/Layer.h"
#include "framework/nodes/SmartScene.h"

namespace {

using app_test::AppTest;

// The battle of the first level, opened as the game opens it.
class FirstLevelTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        engine::FileUtils::getInstance().setResourceRoots(LaunchOptions().resourceRoots());
        m_app.setFirstSceneMaker([] { return IntrusivePtr<engine::Scene>(BattleLauncher::open(0, kGameModeNormal)); });
        m_app.applicationDidFinishLaunching();
    }

    GameApplication m_app;
};

class AutoPlayerTest : public FirstLevelTest {
protected:
    void SetUp() override {
        FirstLevelTest::SetUp();
        m_driver.start();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance().tick(1.f / 60);
    }
    SmartScene* scene() { return dynamic_cast<SmartScene*>(engine::Director::getInstance().getRunningScene()); }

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
        frames(3 * AutoPlayer::kThinkSteps);
        EXPECT_EQ(scene()->getGroupCount(), 1u) << "the " << c.window << " window is still open";
    }
    // The battle goes on: the player builds once the windows are gone.
    frames(600);
    EXPECT_GT(GameLayer::getInstance()->getTowersBuilt(), 0);
}

// A player stepped by the test itself, its taps kept.
class AutoPlayerStepTest : public FirstLevelTest {
protected:
    // Steps the director, and the player when there is one, frame by frame until `done` holds
    // or `frames` have passed.
    static bool runUntil(const std::function<bool()>& done, int frames, AutoPlayer* player = nullptr) {
        for (int frame = 0; frame < frames && !done(); ++frame) {
            if (player) player->step();
            engine::Director::getInstance().tick(1.f / 60);
        }
        return done();
    }
    // A new player, whose taps are kept in m_taps.
    AutoPlayer player() {
        return AutoPlayer([this](const engine::Vec2& point) {
            m_taps.push_back(point);
            m_input.tap(point);
        });
    }

    engine::InputInjector m_input;
    std::vector<engine::Vec2> m_taps;
};

TEST_F(AutoPlayerStepTest, ClosesAMenuLeftOpenBeforeCallingAWave) {
    GameLayer* layer = GameLayer::getInstance();
    ASSERT_TRUE(layer);
    // The first wave waits for its icon to be tapped; the map takes taps once the camera is there.
    ASSERT_TRUE(runUntil([layer] { return layer->isTouchNormal(); }, 600));
    TowerPlace* place = layer->getTowerPlaces().front().get();
    const struct {
        const char* menu;
        std::function<engine::Vec2()> open;  // answers the screen point that closes it again
        std::function<bool()> hidden;
    } cases[] = {
        {"build menu",
         [layer, place] {
             layer->markTowerPlaceOnLocation(place->getPosition());
             return layer->mapToScreen(place->getPosition());
         },
         [layer] { return layer->getBuildMenu()->isHidden(); }},
        {"tower menu",
         [layer, place] {
             layer->markTowerPlaceOnLocation(place->getPosition());
             layer->createTower("scorp");
             Unit* tower = layer->getGameBoard().getUnits().back().get();
             EXPECT_EQ(tower->getType(), kUnitTypeTower);
             layer->onClickByObject(tower);
             return layer->mapToScreen(tower->getPosition());
         },
         [layer] { return layer->getTowerMenu()->isHidden(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        const engine::Vec2 closer = c.open();
        ASSERT_FALSE(c.hidden());
        // Menus refuse to close while they open.
        runUntil([] { return false; }, 60);
        ASSERT_FALSE(layer->getWaveIcons().empty());
        m_taps.clear();
        AutoPlayer fresh = player();
        ASSERT_TRUE(runUntil([this] { return !m_taps.empty(); }, 2 * AutoPlayer::kThinkSteps, &fresh));
        EXPECT_EQ(m_taps.front(), closer);
        EXPECT_TRUE(c.hidden());
    }
    AutoPlayer fresh = player();
    EXPECT_TRUE(runUntil([] { return WaveGenerator::shared().getWaveIndex() == 1; }, 4 * AutoPlayer::kThinkSteps, &fresh));
}

// The smart player spends its start silver on towers that reach the road before it calls the
// first wave; the basic one calls the wave at once.
TEST_F(AutoPlayerStepTest, SmartPlayerBuildsBeforeItCallsTheFirstWave) {
    GameLayer* layer = GameLayer::getInstance();
    ASSERT_TRUE(layer);
    SmartAutoPlayer smart([this](const engine::Vec2& point) { m_input.tap(point); });
    ASSERT_TRUE(runUntil([] { return WaveGenerator::shared().getWaveIndex() == 1; }, 1200, &smart));
    EXPECT_GE(layer->getTowersBuilt(), 2) << "towers standing when the first wave was called";
    EXPECT_GT(smart.getTaps(), 0);
}

}  // namespace
