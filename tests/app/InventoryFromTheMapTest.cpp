// The player's way to the inventory in the whole game: from the title to the map, the map's
// backpack button, a save holding gear, a drag onto a tower's slot with its question answered,
// and back to the map. With BRAKMOOR_GEAR_SCREENS=DIR set, the screens are written there.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "AppTestSupport.h"
#include "app/GameApplication.h"
#include "app/LaunchOptions.h"
#include "app/ShownNodes.h"
#include "app/TitleLayer.h"
#include "campaign/MapLayer2.h"
#include "campaign/MapScene.h"
#include "campaign/Quest.h"
#include "campaign/QuestManager.h"
#include "campaign/TutorialManager.h"
#include "engine/input/InputInjector.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItem.h"
#include "framework/nodes/NodePath.h"
#include "framework/nodes/SmartScene.h"
#include "battle/ScoreCounter.h"
#include "gear/GearIcon.h"
#include "gear/GearItem.h"
#include "gear/InventoryGear.h"
#include "gear/InventoryGearList.h"
#include "gear/InventoryLayer.h"
#include "gear/TowerEquipment.h"
#include "gear/UnitDetails.h"
#include "storage/UserData.h"
#include "tests/support/ScreenWindow.h"

namespace {

using app_test::AppTest;

class InventoryFromTheMapTest : public AppTest {
protected:
    static constexpr int kWidth = 1024, kHeight = 768;

    void SetUp() override {
        AppTest::SetUp();
        engine::FileUtils::getInstance().setResourceRoots(LaunchOptions().resourceRoots());
        ASSERT_TRUE(m_window.open(kWidth, kHeight));
    }

    // Frames until `ready` holds, at most ten seconds of them.
    static bool until(const std::function<bool()>& ready) {
        for (int frame = 0; frame < 600; ++frame) {
            if (ready()) return true;
            engine::Director::getInstance().tick(1.f / 60);
        }
        return ready();
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance().tick(1.f / 60);
    }
    static engine::Vec2 centre(engine::Node* node) {
        if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
            const engine::Rect area = item->rect();
            return item->getParent()->convertToWorldSpace(
                {area.origin.x + area.size.width * 0.5f, area.origin.y + area.size.height * 0.5f});
        }
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    static SmartScene* running() { return dynamic_cast<SmartScene*>(engine::Director::getInstance().getRunningScene()); }
    template <class T>
    static T* mainLayer() {
        SmartScene* scene = running();
        return scene ? dynamic_cast<T*>(scene->getMainLayer()) : nullptr;
    }
    void tap(engine::Node* node) {
        ASSERT_TRUE(node);
        ASSERT_TRUE(ShownNodes::isShown(node));
        input.tap(centre(node));
        frames(20);
    }
    void picture(const std::string& name) { m_window.picture(name, "BRAKMOOR_GEAR_SCREENS"); }
    // A finger drags the icon's gear onto the chosen tower's slot of its kind; the gear shows
    // 60 points above the finger.
    void dragOntoItsSlot(InventoryLayer* screen, GearIcon* icon) {
        const engine::Vec2 start = centre(icon);
        const engine::Vec2 slot = screen->details()->slotInWorld(icon->item()->getName()) - engine::Vec2(0, 60);
        input.touchBegan(0, start);
        input.touchMoved(0, start + engine::Vec2(40, 0));
        frames(2);
        input.touchMoved(0, slot);
        frames(2);
        input.touchEnded(0);
        frames(30);
    }
    // From the started title, Play and on to the map; the windows the map opened on entering
    // (the daily award, say) are closed with Back, but a hint stays.
    MapScene* playToTheMap() {
        tap(getNodeByPath(mainLayer<TitleLayer>(), "menu/play"));
        if (!until([] { return dynamic_cast<MapScene*>(running()) != nullptr; })) return nullptr;
        auto* map = dynamic_cast<MapScene*>(running());
        frames(60);
        for (int i = 0; i < 4 && map->getGroupCount() > 1; ++i) {
            input.keyTap(engine::KeyCode::BACK);
            frames(30);
        }
        return map;
    }
    static std::string openTutorial() {
        Tutorial* tutorial = TutorialManager::shared().current();
        return tutorial ? tutorial->getName() : "";
    }
    static int countOf(const std::string& name, int level) {
        const InventoryGear::Items& items = InventoryGear::shared().items();
        return static_cast<int>(std::count_if(items.begin(), items.end(), [&](const IntrusivePtr<GearItem>& item) {
            return item->getName() == name && item->getLevel() == level;
        }));
    }

    engine::InputInjector input;

private:
    engine::test::ScreenWindow m_window;
};

}  // namespace

TEST_F(InventoryFromTheMapTest, ThePlayerOpensTheInventoryAttachesGearAndComesBack) {
    GameApplication app;
    app.applicationDidFinishLaunching();
    ASSERT_TRUE(until([] {
        auto* title = mainLayer<TitleLayer>();
        return title && title->isStarted();
    }));
    MapScene* map = playToTheMap();
    ASSERT_TRUE(map);
    ASSERT_EQ(map->getGroupCount(), 1u);

    // The save holds gear: two power items and a rate item.
    InventoryGear& inventory = InventoryGear::shared();
    inventory.add("power", 1);
    inventory.add("power", 1);
    inventory.add("rate", 2);
    tap(getNodeByPath(map->getMapLayer(), "menu/inventory"));
    ASSERT_TRUE(until([] { return mainLayer<InventoryLayer>() != nullptr; }));
    InventoryLayer* screen = mainLayer<InventoryLayer>();
    frames(40);
    // The title loaded the gear's atlas for the map's screens.
    EXPECT_EQ(GearIcon::pictureOf("power"), "inv::gear/power.png");
    auto* counter = dynamic_cast<engine::Label*>(getNodeByPath(screen, "inventorycounter/value"));
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->getString(), "2/20");
    picture("game_inventory_opened");

    // A finger drags a power item onto the scorp's power slot and answers the question.
    GearIcon* power = screen->gearList()->icons().front().get();
    ASSERT_EQ(power->item()->getName(), "power");
    dragOntoItsSlot(screen, power);
    engine::Node* dialog = running()->getChildByName("dialog_attachgear");
    ASSERT_TRUE(dialog);
    picture("game_inventory_attach_question");
    tap(getNodeByPath(dialog, "menu/ok"));
    EXPECT_TRUE(TowerEquipment::shared().isExist("scorp", "power"));
    auto* damage = dynamic_cast<engine::Label*>(getNodeByPath(screen, "unitdetails/stats/power"));
    ASSERT_TRUE(damage);
    EXPECT_EQ(damage->getString(), "110%");
    picture("game_inventory_attached");

    tap(getNodeByPath(screen, "exit/close"));
    ASSERT_TRUE(until([map] { return running() == map; }));
}

// A player's only gear is the tutorials' gift: level 2 won gives it, the map's hint leads to
// the backpack, the inventory's hint to a drag onto the scorp's power slot, and the rest of the
// gift is enough for an upgrade, so the two gear quests can finish.
TEST_F(InventoryFromTheMapTest, TheSecondWinGivesGearThatTheHintsLeadOntoTheScorp) {
    // The save of a player who is winning level 2: the earlier hints seen, the first quest awarded.
    UserData& data = UserData::shared();
    for (const char* seen : {"level0_build", "level0_wave", "level1_upgrade", "map_quest_1"})
        data.write(std::string("tutorial") + seen, 2);
    data.write("questawardrecievedquest_firstwin", true);
    data.level_setCountPassed(2);
    data.save();
    GameApplication app;
    app.applicationDidFinishLaunching();
    ASSERT_TRUE(until([] {
        auto* title = mainLayer<TitleLayer>();
        return title && title->isStarted();
    }));
    ASSERT_TRUE(InventoryGear::shared().items().empty());
    // What the battle reports as it is won.
    TutorialManager::shared().dispatch("level_finished");
    TutorialManager::shared().dispatch("level_finished_1");
    EXPECT_EQ(openTutorial(), "level1_gear");
    TutorialManager::shared().dispatch("level_stat_didshow");
    EXPECT_EQ(countOf("power", 1), 3);
    EXPECT_EQ(countOf("rate", 1), 2);

    MapScene* map = playToTheMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(openTutorial(), "map_inventory");
    picture("tutorial_gear_map");
    tap(getNodeByPath(map->getMapLayer(), "menu/inventory"));
    ASSERT_TRUE(until([] { return mainLayer<InventoryLayer>() != nullptr; }));
    ASSERT_TRUE(until([] { return openTutorial() == "inventory_attach"; }));
    InventoryLayer* screen = mainLayer<InventoryLayer>();
    frames(20);
    picture("tutorial_gear_inventory");

    GearIcon* power = screen->gearList()->icons().front().get();
    ASSERT_EQ(power->item()->getName(), "power");
    dragOntoItsSlot(screen, power);
    tap(getNodeByPath(running()->getChildByName("dialog_attachgear"), "menu/ok"));
    EXPECT_TRUE(TowerEquipment::shared().isExist("scorp", "power"));
    EXPECT_EQ(openTutorial(), "");

    // The two power items left make an upgrade.
    ScoreCounter::shared().addMoney(ScoreCounter::kGems, 100, true);
    tap(screen->gearList()->icons().front().get());
    tap(getNodeByPath(screen, "gearbuttonsmenu/upgrade"));
    tap(getNodeByPath(running()->getChildByName("dialog_upgradegear"), "menu/ok"));
    EXPECT_EQ(countOf("power", 2), 1);
    const auto& quests = QuestManager::shared().quests();
    ASSERT_TRUE(quests.count("quest_gearup"));
    EXPECT_TRUE(quests.at("quest_gearup")->isComplite());
    ASSERT_TRUE(quests.at("quest_gearup")->award());

    // Level 3 won: the equipment quest opens, and the scorp already carries its power.
    data.level_setCountPassed(3);
    QuestManager::shared().dispatch();
    ASSERT_TRUE(quests.count("quest_equip"));
    EXPECT_TRUE(quests.at("quest_equip")->isComplite());
}
