#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "campaign/CampaignRoutes.h"
#include "campaign/IslandLayer.h"
#include "engine/input/InputInjector.h"
#include "campaign/MapLayer2.h"
#include "campaign/QuestMenuSlot.h"
#include "engine/scene/Director.h"
#include "framework/events/EventScene.h"
#include "framework/nodes/SmartScene.h"
#include "engine/text/Label.h"
#include "framework/nodes/NodePath.h"
#include "framework/widgets/DialogConfirm.h"
#include "gear/GarageButton.h"
#include "gear/GearTypes.h"
#include "gear/InventoryLayer.h"
#include "gear/InventoryScene.h"
#include "gear/ItemShop.h"

namespace {

using campaign_test::CampaignTest;

class MapLayer2Test : public CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        std::string items;
        for (int island = 1; island <= 3; ++island) {
            items += "<node type='menuitem' name='island" + std::to_string(island) +
                     "' imageN='images/island.png'><paramcollection><image_victory value='images/won" +
                     std::to_string(island) + ".png'/></paramcollection></node>";
        }
        writeFile("ini/layers/maplayer2.xml",
                  "<map><children><node type='menu' name='locations'><children>" + items + "</children></node></children></map>");
        writeFile("ini/layers/map/levelpack.xml", "<levelpack><children><node type='menu' name='locations'/></children></levelpack>");
        writeFile("ini/dialogs/dialog_level_locked.xml", "<dialog><children><node type='menu' name='menu'/></children></dialog>");
    }

    // The layer on a running scene, so that its windows have a stack to go on.
    IntrusivePtr<MapLayer2> runningMap() {
        IntrusivePtr<MapLayer2> layer = MapLayer2::create();
        m_scene = SmartScene::create(layer.get());
        engine::Director::getInstance().runWithScene(m_scene.get());
        engine::Director::getInstance().tick(0);
        return layer;
    }
    engine::Node* topWindow() const {
        engine::Node* top = nullptr;
        for (engine::Node* child : m_scene->getChildren()) {
            if (child != m_scene->getMainLayer() && (!top || child->getLocalZOrder() >= top->getLocalZOrder())) top = child;
        }
        return top;
    }

    IntrusivePtr<SmartScene> m_scene;
};

// Island i opens once every level before it is passed, and only when the catalogue holds its
// levels: with island 1 won and no levels beyond it, island 2 stays shut.
TEST_F(MapLayer2Test, IslandsOpenWithTheirLevelsAndWonOnesShowVictory) {
    struct Case {
        int levels, passed;
        std::vector<bool> enabled;
        bool firstWon;
    };
    for (const Case& c : {Case{6, 0, {true, false, false}, false}, Case{6, 5, {true, false, false}, false},
                          Case{6, 6, {true, false, false}, true}, Case{12, 6, {true, true, false}, true},
                          Case{18, 12, {true, true, true}, true}}) {
        SCOPED_TRACE(std::to_string(c.levels) + " levels, " + std::to_string(c.passed) + " passed");
        resetAllSingletons();
        writeLevels(c.levels);
        data().level_setCountPassed(c.passed);
        IntrusivePtr<MapLayer2> layer = MapLayer2::create();
        ASSERT_EQ(layer->getLocationItems().size(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(layer->getLocationItems()[i]->isEnabled(), c.enabled[i]) << i;
        EXPECT_EQ(layer->getLocationItems()[0]->getImageNormalPath() == "images/won1.png", c.firstWon);
    }
}

// Islands past the open ones (and those without levels) bring the level-locked dialog, not an
// island window; an open one brings its window.
TEST_F(MapLayer2Test, AShutIslandOpensTheLevelLockedDialog) {
    writeLevels(6);
    data().level_setCountPassed(6);
    IntrusivePtr<MapLayer2> layer = runningMap();
    layer->cb_game(1);
    EXPECT_TRUE(dynamic_cast<DialogConfirm*>(topWindow()));
    EXPECT_FALSE(dynamic_cast<IslandLayer*>(topWindow()));
    IntrusivePtr<MapLayer2> other = runningMap();
    other->cb_game(-1);
    auto* island = dynamic_cast<IslandLayer*>(topWindow());
    ASSERT_TRUE(island);
    EXPECT_EQ(island->getIsland(), 0);
}

// The garage's exit builds a new map, so the garage takes the map's place instead of piling up
// over it: every visit would leave a map behind.
TEST_F(MapLayer2Test, TheGarageReplacesTheMap) {
    writeLevels(6);
    IntrusivePtr<engine::Scene> garage = engine::Scene::create();
    EventScene::GetScene = [&garage](const std::string& name) { return name == "garage" ? garage : nullptr; };
    IntrusivePtr<MapLayer2> layer = runningMap();
    layer->get_callback_by_description("garage")(nullptr);
    engine::Director& director = engine::Director::getInstance();
    director.tick(0);
    EXPECT_EQ(director.getRunningScene(), garage.get());
    EXPECT_EQ(director.getSceneStackSize(), 1u);
}

// The game's own map layout, the rest from the test's folder: the garage and the item shop are
// reached from the map's buttons.
class MapButtonsTest : public MapLayer2Test {
protected:
    void SetUp() override {
        MapLayer2Test::SetUp();
        std::filesystem::remove(m_dir / "ini/layers/maplayer2.xml");
        engine::FileUtils::getInstance().setResourceRoots({m_dir.string(), BRAKMOOR_DATA_DIR});
        bookGearTypes();
        writeLevels(6);
    }
    engine::MenuItem* mapButton(MapLayer2& layer, const std::string& name) {
        return dynamic_cast<engine::MenuItem*>(getNodeByPath(&layer, "menu/" + name));
    }
};

TEST_F(MapButtonsTest, TheGarageButtonShowsItsBadgeAndReplacesTheMapWithTheGarage) {
    IntrusivePtr<engine::Scene> garage = engine::Scene::create();
    EventScene::GetScene = [&garage](const std::string& name) { return name == "garage" ? garage : nullptr; };
    IntrusivePtr<MapLayer2> layer = runningMap();
    auto* button = dynamic_cast<GarageButton*>(mapButton(*layer, "garage"));
    ASSERT_TRUE(button);
    const ParamCollection& params = button->getParamCollection();
    EXPECT_TRUE(getNodeByPath(button, params.get("path_to_notification")));
    EXPECT_TRUE(dynamic_cast<engine::Label*>(getNodeByPath(button, params.get("path_to_notification_count"))));
    button->activate();
    engine::Director& director = engine::Director::getInstance();
    director.tick(0);
    EXPECT_EQ(director.getRunningScene(), garage.get());
    EXPECT_EQ(director.getSceneStackSize(), 1u);
}

// The inventory is pushed over the map, and its close comes back to the same map.
TEST_F(MapButtonsTest, TheInventoryButtonPushesTheInventoryWhoseCloseReturnsToTheMap) {
    EventScene::GetScene = [](const std::string& name) { return name == "inventory" ? InventoryScene::create() : nullptr; };
    IntrusivePtr<MapLayer2> layer = runningMap();
    engine::MenuItem* button = mapButton(*layer, "inventory");
    ASSERT_TRUE(button);
    button->activate();
    engine::Director& director = engine::Director::getInstance();
    director.tick(0);
    auto* inventory = dynamic_cast<SmartScene*>(director.getRunningScene());
    ASSERT_TRUE(inventory);
    auto* screen = dynamic_cast<InventoryLayer*>(inventory->getMainLayer());
    ASSERT_TRUE(screen);
    EXPECT_EQ(director.getSceneStackSize(), 2u);
    screen->get_callback_by_description("close")(nullptr);
    director.tick(0);
    EXPECT_EQ(director.getRunningScene(), m_scene.get());
    EXPECT_EQ(director.getSceneStackSize(), 1u);
}

TEST_F(MapButtonsTest, TheItemShopButtonOpensTheShopOverTheMap) {
    IntrusivePtr<MapLayer2> layer = runningMap();
    engine::MenuItem* button = mapButton(*layer, "items");
    ASSERT_TRUE(button);
    button->activate();
    EXPECT_TRUE(dynamic_cast<ItemShop*>(topWindow()));
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), m_scene.get());
}

// Escape (the back key) on the map goes to the title, built by the application; once only.
TEST_F(MapLayer2Test, TheBackKeyLeavesForTheTitle) {
    struct TitleRoutes : CampaignRoutes {
        IntrusivePtr<engine::Scene> makeTitle() override {
            ++titles;
            return title;
        }
        IntrusivePtr<engine::Scene> makeLevelLoading(int, GameMode) override { return nullptr; }
        void switchScreenMode(mlMenuItem*) override {}
        IntrusivePtr<engine::Scene> title = engine::Scene::create();
        int titles = 0;
    } routes;
    CampaignRoutes::install(&routes);
    writeLevels(6);
    IntrusivePtr<MapLayer2> layer = runningMap();
    engine::InputInjector input;
    input.keyTap(engine::KeyCode::BACK);
    input.keyTap(engine::KeyCode::BACK);
    engine::Director::getInstance().tick(0);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), routes.title.get());
    EXPECT_EQ(routes.titles, 1);
    CampaignRoutes::install(nullptr);
}

// The cheat unlocks what the catalogue holds and no more, and keeps a higher count.
TEST_F(MapLayer2Test, OpenAllLevelsUnlocksTheCataloguesLevels) {
    writeLevels(6);
    struct Case {
        int passed, after;
    };
    for (const Case& c : {Case{0, 6}, Case{2, 6}, Case{6, 6}}) {
        data().level_setCountPassed(c.passed);
        IntrusivePtr<MapLayer2> layer = MapLayer2::create();
        layer->get_callback_by_description("openalllevels")(nullptr);
        EXPECT_EQ(data().level_getCountPassed(), c.after) << c.passed;
        EXPECT_TRUE(layer->getLocationItems()[0]->isEnabled());
        EXPECT_FALSE(layer->getLocationItems()[1]->isEnabled());
    }
}

// The map hears the quests' changes while it lives and not after.
TEST_F(MapLayer2Test, TheQuestSubscriptionEndsWithTheLayer) {
    writeLevels(6);
    const size_t before = QuestMenuSlot::changes().size();
    {
        IntrusivePtr<MapLayer2> layer = MapLayer2::create();
        EXPECT_EQ(QuestMenuSlot::changes().size(), before + 1);
    }
    EXPECT_EQ(QuestMenuSlot::changes().size(), before);
    QuestMenuSlot::changes().pushevent();
}

// A unit name from the sender (and so from saved data) must be a plain name before it becomes a
// path and a key.
TEST_F(MapLayer2Test, UnitInfoOfANameThatIsNotPlainIsSkipped) {
    writeLevels(6);
    writeFile("ini/unitinfo/grunt.xml", "<info type='layerext'/>");
    IntrusivePtr<MapLayer2> layer = runningMap();
    const NodeCallback show = layer->get_callback_by_description("showunitinfo");
    for (const char* name : {"../grunt", "grunt.xml", ""}) {
        IntrusivePtr<engine::Node> sender = engine::Node::create();
        sender->setName(name);
        m_log.clear();
        show(sender.get());
        EXPECT_TRUE(logged("refused name")) << name;
        EXPECT_EQ(m_scene->getGroupCount(), 1u) << name;
    }
    IntrusivePtr<engine::Node> sender = engine::Node::create();
    sender->setName("grunt");
    show(sender.get());
    EXPECT_EQ(m_scene->getGroupCount(), 2u);
    EXPECT_TRUE(data().get<bool>("unitinfo_was_shown_grunt", false));
}

}  // namespace

namespace {

using campaign_test::CampaignTest;
using MapWikiTest = CampaignTest;

// The stored list of units met becomes file names and keys: a name that is not plain is
// skipped with a line, the others keep their order before the towers.
TEST_F(MapWikiTest, TheEncyclopaediaSkipsStoredNamesThatAreNotPlain) {
    data().write("createdunits", std::string("grunt,../../secret,bat,,boss.xml"));
    EXPECT_EQ(MapLayer2::wikiUnits(),
              (std::vector<std::string>{"grunt", "bat", "scorp", "cannon", "mortar", "freeze", "tesla"}));
    EXPECT_TRUE(logged("refused name [../../secret]"));
    EXPECT_TRUE(logged("refused name [boss.xml]"));
}

}  // namespace
