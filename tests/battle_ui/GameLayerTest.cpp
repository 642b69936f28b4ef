#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "HudFixture.h"
#include "battle/BattleAccounts.h"
#include "battle/BattleNotices.h"
#include "battle/WaveGenerator.h"
#include "battle/WaveInfo.h"
#include "battle_ui/BattleSceneLink.h"
#include "battle_ui/ChestDropHook.h"
#include "battle_ui/GameLayer.h"
#include "battle_ui/IndicatorNode.h"
#include "battle_ui/UnitInfo.h"
#include "engine/scene/Scheduler.h"
#include "framework/nodes/SmartScene.h"
#include "framework/values/RandomStream.h"
#include "framework/values/RandomUtils.h"
#include "tests/support/BattleFakes.h"
#include "tests/support/MemoryValueStore.h"

namespace {

// Keeps every tutorial event the layer emits.
class RecordingNotices : public BattleNotices {
public:
    bool tutorialEvent(const std::string& name) override {
        events.push_back(name);
        return name == taken;
    }
    bool heard(const std::string& name) const { return std::find(events.begin(), events.end(), name) != events.end(); }
    std::vector<std::string> events;
    // The one event a tutorial takes.
    std::string taken;
};

// Makes an icon for every chest that drops and keeps what it heard of the drop.
class RecordingChestHook : public ChestDropHook {
public:
    IntrusivePtr<engine::Node> dropChest(const Site& site) override {
        levels.push_back(site.levelIndex);
        positions.push_back(site.position);
        areas.push_back(site.gameArea);
        IntrusivePtr<engine::Node> icon = engine::Node::create();
        site.mainLayer.addChild(icon.get());
        icons.push_back(icon);
        return icon;
    }
    std::vector<int> levels;
    std::vector<engine::Vec2> positions;
    std::vector<engine::Size> areas;
    std::vector<IntrusivePtr<engine::Node>> icons;
};

// A battle layer on the running scene, with accounts, user values and tutorial events kept in memory.
class GameLayerTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        BattleAccounts::install(&accounts);
        BattleNotices::install(&notices);
        layer = GameLayer::create();
        ASSERT_TRUE(layer);
        // After the layer: its menus open the user data, which installs itself as the store.
        setUserValueStore(&store);
        scene->addChild(layer.get());
    }
    void TearDown() override {
        layer->removeFromParent();
        layer.reset();
        setUserValueStore(nullptr);
        BattleNotices::install(nullptr);
        BattleAccounts::install(nullptr);
        HudFixture::TearDown();
    }

    FakeAccounts accounts;
    RecordingNotices notices;
    MemoryValueStore store;
    IntrusivePtr<GameLayer> layer;
};

// While a battle layer lives every new unit shows its health in a bar that listens to the
// unit, and the bar goes with the unit's clear().
TEST_F(GameLayerTest, EveryUnitOfTheBattleShowsItsHealthInABarThatListensToIt) {
    const IntrusivePtr<Unit> unit = Unit::create("ini/units", "creep.xml");
    ASSERT_TRUE(unit);
    auto* bar = dynamic_cast<IndicatorNode*>(unit->getHealthIndicator());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getName(), "health_indicator");
    EXPECT_EQ(bar->getParent(), unit.get());
    EXPECT_EQ(unit->healthObserver().size(), 1u);
    EXPECT_FALSE(bar->isVisible());
    const struct {
        float health;
        bool visible;
        float progress;
    } cases[] = {{100, false, 1}, {60, true, 0.6f}, {0, false, 0}, {-5, false, 0}, {150, false, 1}};
    for (const auto& c : cases) {
        unit->setCurrentHealth(c.health);
        EXPECT_EQ(bar->isVisible(), c.visible) << c.health;
        EXPECT_FLOAT_EQ(bar->getProgress(), c.progress) << c.health;
    }
    const IntrusivePtr<IndicatorNode> keep(bar);
    unit->clear();
    EXPECT_EQ(unit->getHealthIndicator(), nullptr);
    EXPECT_EQ(unit->getChildByName("health_indicator"), nullptr);
    EXPECT_TRUE(unit->healthObserver().empty());
}

TEST_F(GameLayerTest, CallingAWaveEarlyPaysForTheCountdownLeft) {
    struct Case {
        float elapsed, delay;
        int maxScore, expected;
    } cases[] = {
        {0, 10, 40, 40},     // at once: the full bonus
        {5, 10, 40, 20},     // half the countdown left: half of it
        {9.9f, 10, 40, 0},   // 0.4 rounds down to nothing
        {3, 0, 40, 0},       // no countdown pays nothing
        {12, 10, 40, 0},     // a countdown that ran out
        {0, 10, 0, 0},       // no ini/gameparams.xml: no bonus
    };
    for (const Case& c : cases) {
        accounts.money.clear();
        layer->getInterfaceNode()->removeAllChildren();
        layer->setMaxScoreForStartWave(c.maxScore);
        WaveGenerator::shared().pause();
        layer->startWave(nullptr, c.elapsed, c.delay);
        EXPECT_EQ(accounts.money[ScoreCounter::kSilver], c.expected) << c.elapsed << "/" << c.delay;
        EXPECT_TRUE(WaveGenerator::shared().isRunning());
    }
}

// The level's wave countdown and the bonus for calling a wave early are taken only in range,
// and a damaged one names its file.
TEST_F(GameLayerTest, DamagedWaveCountdownAndCallBonusAreToldAndReadAsDefaults) {
    struct Case {
        const char* value;
        int bonus;
        float cooldown;
        bool told;
    } cases[] = {
        {"40", 40, 40, false},
        {"-2147483649", 0, GameLayer::kDefaultWaveCooldown, true},
        {"1e999", 0, GameLayer::kDefaultWaveCooldown, true},
        {"", 0, 0, true},  // no number reads as 0, as every bad number does
    };
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "damaged_wave_numbers";
    std::filesystem::create_directories(folder / "ini/maps");
    engine::FileUtils::getInstance().setSearchPaths({folder.string() + "/", std::string(BRAKMOOR_TEST_DATA) + "/hud/"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::ofstream(folder / "ini/gameparams.xml")
            << "<params><param name='max_score_for_start_wave' value='" << c.value << "'/></params>";
        std::ofstream(folder / "ini/maps/map2.xml") << "<level><normal wave_cooldown='" << c.value << "'/></level>";
        xmlLoader::clearDocumentCache();
        logLines.clear();
        layer->getGameBoard().loadLevel(2, kGameModeNormal);
        EXPECT_EQ(layer->getWaveCooldown(), c.cooldown);
        // Calling the wave at once pays the whole bonus.
        accounts.money.clear();
        WaveGenerator::shared().pause();
        layer->startWave(nullptr, 0, 10);
        EXPECT_EQ(accounts.money[ScoreCounter::kSilver], c.bonus);
        EXPECT_EQ(logged("[ini/gameparams.xml]"), c.told);
        EXPECT_EQ(logged("[ini/maps/map2.xml]"), c.told);
    }
    std::filesystem::remove_all(folder);
}

// Without the icon's pictures nobody can call the wave: the layer says so and leaves the paused
// waves to the board (resuming them here would come before the board's pause and be lost), and
// the camera flight still hands the map to the player.
TEST_F(GameLayerTest, AWaveIconWithoutPicturesLeavesTheWaveToTheBoard) {
    WaveGenerator::shared().pause();
    EXPECT_FALSE(layer->createIconForWave({RoutePoint({100, 100})}, WaveInfo(), kUnitLayerEarth, {}, 3));
    EXPECT_FALSE(WaveGenerator::shared().isRunning());
    EXPECT_TRUE(layer->getWaveIcons().empty());
    EXPECT_FALSE(layer->isTouchNormal());
    run(1.5f);
    EXPECT_TRUE(layer->isTouchNormal());
}

// Towers aim only inside the playing field: a level without its background picture plays on
// the design-size field (the scroller's content too) instead of a field of no size.
TEST_F(GameLayerTest, ALevelWithoutItsBackgroundPlaysOnTheDesignField) {
    layer->getGameBoard().loadLevel(2, kGameModeNormal);
    EXPECT_EQ(layer->getGameArea(), engine::Size(1024, 768));
    EXPECT_EQ(layer->getMainLayer()->getContent(), engine::Size(1024, 768));
    EXPECT_TRUE(logged("level [2] has no background picture [map3::map3.jpg]; the field is 1024x768"));
    IntrusivePtr<Unit> creep = make_intrusive<Unit>();
    creep->setPosition({500, 400});
    EXPECT_TRUE(layer->getGameBoard().checkTargetByArea(creep.get()));
}

TEST_F(GameLayerTest, OneChestAtMostDropsAtTheDrawnKillCount) {
    struct Case {
        int level;
        unsigned count;
        int kills, chests;
    } cases[] = {
        {1, 0, 1, 1},    // no creeps counted: the threshold is 0 and the first kill drops it
        {1, 40, 40, 1},  // the threshold lies in [10, 30]; never a second chest
        {0, 0, 5, 0},    // never in the first level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        layer->getGameBoard().loadLevel(c.level, kGameModeNormal);
        layer->setCountUnitsOnLevel(c.count);
        const RandomStream battleDraws = *getRandomStream();
        layer->onStartGame();
        // The engine's generator draws the threshold: the battle's own draws go on as they were.
        EXPECT_EQ(getRandomStream()->next(), RandomStream(battleDraws).next());
        ASSERT_EQ(layer->getChestThresholds().size(), 1u);
        const int threshold = layer->getChestThresholds().front();
        EXPECT_GE(threshold, static_cast<int>(c.count / 4));
        EXPECT_LE(threshold, static_cast<int>(c.count * 3 / 4));
        RecordingChestHook chests;
        ChestDropHook::install(&chests);
        IntrusivePtr<Unit> creep = make_intrusive<Unit>();
        creep->setType(kUnitTypeCreep);
        creep->setPosition({300, 200});
        for (int i = 0; i < c.kills; ++i) layer->onDeathUnit(creep.get());
        ChestDropHook::install(nullptr);
        ASSERT_EQ(chests.levels.size(), static_cast<size_t>(c.chests));
        if (c.chests == 0) continue;
        // The hook hears where and in which level the chest fell, and puts its icon on the map.
        EXPECT_EQ(chests.levels.front(), c.level);
        EXPECT_EQ(chests.positions.front(), engine::Vec2(300, 200));
        EXPECT_EQ(chests.areas.front(), layer->getGameArea());
        EXPECT_EQ(chests.icons.front()->getParent(), layer->getMainLayer());
    }
}

TEST_F(GameLayerTest, TheResultWindowOpensOnceASecondAfterTheFinish) {
    FinishLevelParams results;
    results.livesLeft = 4;
    results.stars = 2;
    layer->onFinishGame(results);
    layer->onFinishGame(results);
    EXPECT_TRUE(notices.heard("level_finished"));
    EXPECT_EQ(store.values["lastgameresult"], "2");
    EXPECT_FALSE(layer->isTouchNormal());
    EXPECT_FLOAT_EQ(engine::Director::getInstance().getScheduler()->getTimeScale(), 1.0f);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 1u);
}

// The layer hands the result to its scene through the scene link, not the scene's class.
TEST_F(GameLayerTest, TheFinishedBattleReachesTheSceneThroughItsLink) {
    struct RecordingLink : BattleSceneLink {
        void showBattleResult(engine::Layer* window, const FinishLevelParams& results) override {
            windows.push_back(window);
            stars.push_back(results.stars);
        }
        void restartLevel() override {}
        void exit() override {}
        void moveUnitInfoIcons(engine::Node*) override {}
        std::vector<engine::Layer*> windows;
        std::vector<int> stars;
    } link;
    BattleSceneLink::install(&link);
    FinishLevelParams results;
    results.livesLeft = 4;
    results.stars = 2;
    layer->onFinishGame(results);
    run(0.9f);
    EXPECT_TRUE(link.stars.empty());
    run(0.2f);
    BattleSceneLink::install(nullptr);
    EXPECT_EQ(link.stars, std::vector<int>{2});
    ASSERT_EQ(link.windows.size(), 1u);
    EXPECT_NE(link.windows.front(), nullptr);
}

TEST_F(GameLayerTest, FastSpeedHoldsOnlyWhileTheLayerIsOnStage) {
    layer->menuFastModeEnabled(true);
    engine::Scheduler& scheduler = *engine::Director::getInstance().getScheduler();
    EXPECT_FLOAT_EQ(scheduler.getTimeScale(), GameLayer::kFastTimeRate);
    layer->removeFromParent();
    EXPECT_FLOAT_EQ(scheduler.getTimeScale(), 1.0f);
    scene->addChild(layer.get());
    EXPECT_FLOAT_EQ(scheduler.getTimeScale(), GameLayer::kFastTimeRate);
    layer->menuFastModeEnabled(false);
    EXPECT_FLOAT_EQ(scheduler.getTimeScale(), 1.0f);
}

TEST_F(GameLayerTest, EachFrameGivesTheBattleWholeStepsOfItsGameTime) {
    struct Case {
        float rate;
        // The battle's steps after each frame of 1/60 s.
        std::vector<long> steps;
    };
    const Case cases[] = {
        {1.0f, {1, 2, 3, 4, 5}},
        {GameLayer::kFastTimeRate, {2, 5, 7, 10, 12}},
    };
    layer->startGame();
    BattleClock& clock = layer->getGameBoard().getClock();
    for (const Case& c : cases) {
        clock.clear();
        layer->setGameTimeRate(c.rate);
        std::vector<long> steps;
        for (size_t frame = 0; frame < c.steps.size(); ++frame) {
            engine::Director::getInstance().tick(1.0f / 60);
            steps.push_back(clock.getSteps());
        }
        EXPECT_EQ(steps, c.steps) << c.rate;
    }
}

TEST_F(GameLayerTest, UnknownScreensAnswerWithALogLine) {
    for (const char* name : {"wiki", "itemshop", "shop"}) {
        NodeCallback callback = layer->get_callback_by_description(name);
        ASSERT_TRUE(callback) << name;
        callback(nullptr);
    }
    EXPECT_TRUE(logged("\"shop\" screen"));
}

// The notices in the overlay that hold a row, in order.
std::vector<engine::Node*> shownNotices(GameLayer& layer) {
    std::vector<engine::Node*> shown;
    for (const auto& child : layer.getInterfaceNode()->getChildren()) {
        if (child->getName() == "unitinfo") shown.push_back(child);
    }
    return shown;
}

IntrusivePtr<Unit> unitOfKind(const std::string& name, UnitType type) {
    auto unit = make_intrusive<Unit>();
    unit->setName(name);
    unit->setType(type);
    return unit;
}

// A level that brings five new kinds at once shows three notices and keeps two waiting; each
// notice the player opens gives its row to the next one, so the column never grows past three rows.
TEST_F(GameLayerTest, NewUnitNoticesShowThreeAtATimeAndTheRestWaitInTurn) {
    for (const char* name : {"grunt", "bat", "runner", "armored"}) layer->onCreateUnit(unitOfKind(name, kUnitTypeCreep).get());
    layer->onCreateUnit(unitOfKind("cannon", kUnitTypeTower).get());
    ASSERT_EQ(shownNotices(*layer).size(), 3u);
    EXPECT_EQ(layer->waitingUnitInfoIcons(), 2u);
    EXPECT_EQ(store.values["createdunits"], "grunt,bat,runner,armored,cannon");

    std::vector<std::string> captions;
    for (int opened = 0; opened < 5; ++opened) {
        std::vector<engine::Node*> shown = shownNotices(*layer);
        ASSERT_FALSE(shown.empty()) << opened;
        EXPECT_LE(shown.size(), 3u);
        auto* first = dynamic_cast<UnitInfo*>(shown.front());
        ASSERT_TRUE(first);
        captions.push_back(first->getChildByName("new_tower") ? "new_tower" : first->getChildByName("new_enemy") ? "new_enemy" : "");
        layer->moveUnitInfoIcons(first);
        run(2.0f);
    }
    EXPECT_TRUE(shownNotices(*layer).empty());
    EXPECT_EQ(layer->waitingUnitInfoIcons(), 0u);
    EXPECT_EQ(captions, (std::vector<std::string>{"new_enemy", "new_enemy", "new_enemy", "new_enemy", "new_tower"}));
}

// A notice that was opened and is still shrinking away gives up its row at once.
TEST_F(GameLayerTest, AnOpenedNoticeFreesItsRowWhileItShrinksAway) {
    for (const char* name : {"grunt", "bat", "runner"}) layer->onCreateUnit(unitOfKind(name, kUnitTypeCreep).get());
    layer->moveUnitInfoIcons(shownNotices(*layer).front());
    layer->onCreateUnit(unitOfKind("armored", kUnitTypeCreep).get());
    EXPECT_EQ(shownNotices(*layer).size(), 3u);
    EXPECT_EQ(layer->waitingUnitInfoIcons(), 0u);
}

// Only the first wave icon of the first level carries the hint that tapping it starts the wave.
TEST_F(GameLayerTest, TheFirstLevelsFirstWaveIconSaysThatATapStartsTheWave) {
    addPicture("game::wave_direction1.png", 40, 40);
    addPicture("game::wave_direction2.png", 10, 10);
    addPicture("game::wave_direction3.png", 40, 40);
    struct Case {
        int level;
        int wave;
        bool hint;
    } cases[] = {{0, 0, true}, {0, 1, false}, {1, 0, false}};
    for (const Case& c : cases) {
        layer->getGameBoard().loadLevel(c.level, kGameModeNormal);
        WaveInfo wave;
        wave.index = c.wave;
        RoutePoints lane;
        ASSERT_TRUE(layer->createIconForWave(lane, wave, kUnitLayerEarth, {}, 10)) << c.level << c.wave;
        WaveIcon* icon = layer->getWaveIcons().back().get();
        EXPECT_EQ(icon->getIconItem()->getChildByName("hint") != nullptr, c.hint) << c.level << " " << c.wave;
        layer->removeIconsForWave();
    }
}

// The battle is drawn blurred while a window over it has sent it off stage, and plainly while
// it runs.
TEST_F(GameLayerTest, TheBattleIsBlurredWhileAWindowPausesIt) {
    struct CountingSurface : LayerBlur::Surface {
        explicit CountingSurface(int& captures) : captures(captures) {}
        void capture(const std::function<void()>& drawPlain) override {
            ++captures;
            drawPlain();
        }
        void blurPass() override {}
        void draw() override {}
        int& captures;
    };
    int captures = 0;
    LayerBlur::setSurfaceFactory([&captures] { return std::make_unique<CountingSurface>(captures); });
    layer->setIsUseBlur(true);
    const auto frame = [this] { layer->visit(nullptr, engine::AffineTransform::IDENTITY, 0); };
    frame();
    EXPECT_EQ(captures, 0);
    layer->onExit();
    frame();
    frame();
    EXPECT_EQ(captures, 1);
    EXPECT_EQ(layer->getPassCount(), 2);
    layer->onEnter();
    frame();
    EXPECT_EQ(layer->getPassCount(), 0);
    layer->setIsUseBlur(false);
    LayerBlur::setSurfaceFactory(nullptr);
}

// "showunitinfo" (the wiki's unit buttons) opens the window named after the button over the battle.
TEST_F(GameLayerTest, ShowUnitInfoOpensTheWindowOfTheSendersUnit) {
    layer->removeFromParent();
    auto battle = SmartScene::create(layer.get());
    engine::Director::getInstance().replaceScene(battle.get());
    engine::Director::getInstance().applyPendingScene();
    NodeCallback show = layer->get_callback_by_description("showunitinfo");
    ASSERT_TRUE(show);
    struct Case {
        const char* sender;
        size_t groups;
    } cases[] = {{"", 1}, {"../grunt", 1}, {"nosuchunit", 1}, {"grunt", 2}};
    for (const Case& c : cases) {
        IntrusivePtr<engine::Node> sender = engine::Node::create();
        sender->setName(c.sender);
        show(sender.get());
        EXPECT_EQ(battle->getGroupCount(), c.groups) << c.sender;
    }
    show(nullptr);
    EXPECT_EQ(battle->getGroupCount(), 2u);
    engine::Director::getInstance().replaceScene(scene.get());
    engine::Director::getInstance().applyPendingScene();
}

TEST_F(GameLayerTest, ShotEffectsJoinTheObjectsAtTheirOwnDepth) {
    auto shooter = make_intrusive<Unit>();
    auto target = make_intrusive<Unit>();
    target->setPosition({300, 200});
    struct Case {
        const char* effect;
        size_t added;
    } cases[] = {{"type:bullet", 1}, {"type:fire", 0}, {"", 0}};
    for (const Case& c : cases) {
        const size_t before = layer->getObjectsNode()->getChildrenCount();
        layer->createEffect(shooter.get(), target.get(), c.effect);
        ASSERT_EQ(layer->getObjectsNode()->getChildrenCount(), before + c.added) << c.effect;
        if (c.added == 0) continue;
        // A splash keeps its own z-order (0, over the units) instead of the -y depth of battle objects.
        const engine::Node* splash = layer->getObjectsNode()->getChildren().back();
        EXPECT_EQ(splash->getLocalZOrder(), 0) << c.effect;
    }
}

}  // namespace

TEST_F(GameLayerTest, ATutorialEventIsTakenWhenTheTutorialsSaySo) {
    notices.taken = "level_haventgear_build";
    EXPECT_TRUE(layer->dispatchTutorialEvent("level_haventgear_build"));
    EXPECT_FALSE(layer->dispatchTutorialEvent("boxmenu_did_open"));
    EXPECT_TRUE(notices.heard("boxmenu_did_open"));
}
