#include <cstdlib>
#include <string>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/BattleNotices.h"
#include "battle/TowerGearSource.h"
#include "engine/input/InputInjector.h"
#include "engine/text/Label.h"
#include "framework/nodes/NodePath.h"
#include "framework/events/SoundEffectPlayer.h"
#include "framework/nodes/SmartScene.h"
#include "framework/resources/ImageManager.h"
#include "framework/resources/Language.h"
#include "framework/widgets/DialogConfirm.h"
#include "framework/widgets/mlMenuItem.h"
#include "gear/GearTypes.h"
#include "gear/InventoryDialogs.h"
#include "gear/InventoryGearList.h"
#include "gear/InventoryLayer.h"
#include "gear/InventoryScene.h"
#include "gear/UnitDetails.h"
#include "gear/UnitMenu.h"
#include "services/StatisticEvents.h"
#include "tests/gear/GearFixture.h"
#include "tests/support/ScreenWindow.h"

namespace {

// The game's own inventory on a 1024 x 768 screen drawn offscreen, over the game's gear tables
// (20 places, 5 more for 305 gems; upgrades 30, 60, … gems, sales 5, 12, … gems), with gear
// written into the test's own save first. With BRAKMOOR_GEAR_SCREENS=DIR set, each picture a
// case takes is written as DIR/<name>.png.
class InventoryScreenTest : public GearFixture {
protected:
    static constexpr int kWidth = 1024, kHeight = 768;

    void SetUp() override {
        GearFixture::SetUp();
        useGameData();
        ImageManager::shared().load_plist("atlases/game.plist", "game");
        bookGearTypes();
        ASSERT_TRUE(m_window.open(kWidth, kHeight));
        TowerGearSource::install(&TowerEquipment::shared());
    }
    void TearDown() override {
        layer = nullptr;
        scene.reset();
        GearFixture::TearDown();
    }

    // The save the screen opens on: two power items of level 1, a rate item of level 2 and a
    // crit item of level 3.
    static void writeGear() {
        InventoryGear& inventory = InventoryGear::shared();
        inventory.add("power", 1);
        inventory.add("power", 1);
        inventory.add("rate", 2);
        inventory.add("crit", 3);
    }
    void open(bool dialogs = false) {
        scene = InventoryScene::create();
        ASSERT_TRUE(scene);
        engine::Director::getInstance().runWithScene(scene.get());
        engine::Director::getInstance().applyPendingScene();
        layer = dynamic_cast<InventoryLayer*>(scene->getMainLayer());
        ASSERT_TRUE(layer);
        layer->dialogs()->setShowDialogs(dialogs);
        frames(2);
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance().tick(1.f / 60);
    }
    std::string text(const std::string& path) const {
        auto* label = dynamic_cast<engine::Label*>(getNodeByPath(layer, path));
        return label ? label->getString() : "<none>";
    }
    bool enabled(const std::string& path) const {
        auto* item = dynamic_cast<mlMenuItem*>(getNodeByPath(layer, path));
        return item && item->isEnabled();
    }
    bool shown(const std::string& path) const {
        engine::Node* node = getNodeByPath(layer, path);
        return node && node->isVisible();
    }
    void press(const std::string& description) {
        NodeCallback callback = layer->get_callback_by_description(description);
        ASSERT_TRUE(callback) << description;
        callback(nullptr);
    }
    static engine::Vec2 worldOf(engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
    GearIcon* icon(const std::string& name, int level) const {
        for (const IntrusivePtr<GearIcon>& each : layer->gearList()->icons())
            if (each->item()->getName() == name && each->item()->getLevel() == level) return each.get();
        return nullptr;
    }
    // A finger from the icon sideways out of the list to `to`, where it lifts.
    void drag(GearIcon* from, const engine::Vec2& to) {
        ASSERT_TRUE(from);
        const engine::Vec2 start = worldOf(from);
        input.touchBegan(0, start);
        input.touchMoved(0, start + engine::Vec2(40, 0));
        frames(1);
        input.touchMoved(0, to);
        frames(1);
        input.touchEnded(0);
        frames(1);
    }
    // Where the finger lifts so that the pulled picture lands on the slot of the kind.
    engine::Vec2 dropOnSlot(const std::string& kind) const {
        return layer->details()->slotInWorld(kind) - engine::Vec2(0, 60);
    }
    DialogConfirm* dialog(const std::string& name) const {
        return dynamic_cast<DialogConfirm*>(scene->getChildByName(name));
    }
    void answer(const std::string& name, const char* button) {
        DialogConfirm* window = dialog(name);
        ASSERT_TRUE(window) << name;
        NodeCallback callback = window->get_callback_by_description(button);
        ASSERT_TRUE(callback);
        callback(nullptr);
        frames(2);
    }
    void picture(const std::string& name) {
        frames(40);
        m_window.picture(name, "BRAKMOOR_GEAR_SCREENS");
    }

    IntrusivePtr<SmartScene> scene;
    InventoryLayer* layer = nullptr;
    engine::InputInjector input;

private:
    engine::test::ScreenWindow m_window;
};

}  // namespace

TEST_F(InventoryScreenTest, OpensOnTheGroupsTheFirstTowerAndItsValues) {
    writeGear();
    open();
    EXPECT_EQ(text("inventorycounter/value"), "3/20");
    // Three groups, then the seventeen free places.
    EXPECT_EQ(layer->gearList()->icons().size(), 3u);
    EXPECT_EQ(layer->gearList()->getItemsCount(), 20u);
    EXPECT_EQ(layer->details()->selectedUnit(), "scorp");
    EXPECT_EQ(text("unitdetails/name"), "Scorp");
    for (const char* kind : {"power", "rate", "radius", "critvalue"}) EXPECT_EQ(text(std::string("unitdetails/stats/") + kind), "100%");
    EXPECT_EQ(text("unitdetails/stats/crit"), "0%");
    // The first group is selected: two power items of level 1, +10 % damage; one sells for 5.
    ASSERT_EQ(layer->gearList()->selectedGroup().size(), 2u);
    EXPECT_TRUE(shown("unitdetails/stats/gearpower"));
    EXPECT_EQ(text("unitdetails/stats/gearpower"), "+10%");
    EXPECT_FALSE(shown("unitdetails/stats/gearrate"));
    EXPECT_EQ(text("gearbuttonsmenu/sell/cost"), "@5");
    EXPECT_EQ(text("gearbuttonsmenu/upgrade/cost"), "@30");
    EXPECT_EQ(text("unitdetails/namegear"), "Power gear");
    picture("inventory_opened");
    // The info button opens the page of what was chosen last: the tower, then a gear's kind.
    EXPECT_EQ(layer->infoPath(), "ini/unitinfo/scorp.xml");
    layer->gearList()->select(icon("rate", 2));
    EXPECT_EQ(layer->infoPath(), "ini/unitinfo/levelaward_rate.xml");
    const size_t children = scene->getChildrenCount();
    press("unitinfo");
    EXPECT_GT(scene->getChildrenCount(), children);
}

// A layout without the parts the screen needs gives no screen, told in one line.
TEST_F(InventoryScreenTest, ALayoutWithoutItsPartsOpensNoScreenAndSaysWhatIsMissing) {
    writeFile(InventoryLayer::kPath, R"(<inventory><children><node type="gearlist" name="gearlist"/></children></inventory>)");
    engine::FileUtils::getInstance().setResourceRoots({dataRoot(), BRAKMOOR_DATA_DIR, BRAKMOOR_CONTENT_DIR});
    xmlLoader::clearDocumentCache();
    logLines.clear();
    EXPECT_FALSE(InventoryScene::create());
    EXPECT_EQ(logged("InventoryLayer: ini/inventory/inventory.xml lacks unitlist, unitdetails, gearbuttonsmenu/sell"), 1);
    EXPECT_EQ(logged("InventoryLayer"), 1);
}

// The drop lands within the slot's catch radius of its own kind, or nothing is attached; a
// tower carrying that kind already takes no second one.
TEST_F(InventoryScreenTest, DraggingGearOntoItsSlotAttachesIt) {
    writeGear();
    open();
    TowerEquipment& equipment = TowerEquipment::shared();
    drag(icon("power", 1), dropOnSlot("power") + engine::Vec2(200, 0));
    EXPECT_FALSE(equipment.isExist("scorp", "power")) << "outside the radius";
    drag(icon("power", 1), dropOnSlot("rate"));
    EXPECT_FALSE(equipment.isExist("scorp", "power")) << "on another kind's slot";
    EXPECT_FALSE(layer->gearList()->isDragging());
    EXPECT_FALSE(layer->gearList()->dragNode());

    drag(icon("power", 1), dropOnSlot("power") + engine::Vec2(20, 20));
    EXPECT_TRUE(equipment.isExist("scorp", "power"));
    EXPECT_EQ(text("unitdetails/stats/power"), "110%");
    ASSERT_TRUE(getNodeByPath(layer, "unitdetails/stats/menugears/power"));
    // The other power item stays in the list, alone in its group now.
    ASSERT_TRUE(icon("power", 1));
    EXPECT_EQ(icon("power", 1)->count(), 1);
    drag(icon("power", 1), dropOnSlot("power"));
    TowerEquipment::Items attached;
    equipment.getEquipment("scorp", attached);
    EXPECT_EQ(attached.size(), 1u);

    // A change while the finger holds gear rebuilds the list only once the finger lifts.
    const engine::Vec2 start = worldOf(icon("rate", 2));
    input.touchBegan(0, start);
    input.touchMoved(0, start + engine::Vec2(60, 0));
    ASSERT_TRUE(layer->gearList()->isDragging());
    InventoryGear::shared().add("radius", 4);
    EXPECT_FALSE(icon("radius", 4));
    input.touchMoved(0, dropOnSlot("rate") + engine::Vec2(30, 10));
    picture("inventory_dragging");
    input.touchEnded(0);
    EXPECT_TRUE(icon("radius", 4));
    EXPECT_TRUE(equipment.isExist("scorp", "rate"));
    EXPECT_EQ(text("unitdetails/stats/rate"), "110%");
    picture("inventory_attached");
}

// The shown values are those the battle reads for the tower type, with and without the gear.
TEST_F(InventoryScreenTest, TheShownValuesAreWhatTheBattleApplies) {
    writeGear();
    open();
    for (const char* gear : {"rate", "crit"}) {
        GearIcon* item = icon(gear, gear == std::string("rate") ? 2 : 3);
        ASSERT_TRUE(item);
        layer->details()->attach(item->item());
    }
    const TowerGearPowers battle = TowerGearSource::of("scorp");
    EXPECT_FLOAT_EQ(battle.rate, 1.1f);
    struct Case {
        const char* label;
        float value;
    };
    for (const Case& c : {Case{"power", battle.damage}, Case{"rate", battle.rate}, Case{"radius", battle.radius},
                          Case{"crit", battle.crit}, Case{"critvalue", battle.critvalue}})
        EXPECT_EQ(text(std::string("unitdetails/stats/") + c.label), UnitDetails::percent(c.value)) << c.label;
    EXPECT_EQ(text("unitdetails/stats/crit"), "9%");
    // Another tower type keeps its own values.
    layer->unitList()->select("cannon");
    EXPECT_EQ(text("unitdetails/stats/rate"), "100%");
}

TEST_F(InventoryScreenTest, TappingASlotDetachesItsGear) {
    writeGear();
    open();
    layer->details()->attach(icon("crit", 3)->item());
    ASSERT_TRUE(TowerEquipment::shared().isExist("scorp", "crit"));
    engine::Node* slot = getNodeByPath(layer, "unitdetails/stats/menugears/crit");
    ASSERT_TRUE(slot);
    input.tap(worldOf(slot));
    frames(1);
    EXPECT_FALSE(TowerEquipment::shared().isExist("scorp", "crit"));
    EXPECT_TRUE(icon("crit", 3));
    EXPECT_EQ(text("unitdetails/stats/crit"), "0%");
    EXPECT_FALSE(getNodeByPath(layer, "unitdetails/stats/menugears/crit"));
}

// Into a full inventory an item detaches when it joins a group; otherwise the expansion is
// offered, and bought it makes room for the item.
TEST_F(InventoryScreenTest, DetachingIntoAFullInventoryJoinsAGroupOrOffersPlaces) {
    InventoryGear& inventory = InventoryGear::shared();
    for (int level = 1; level <= 5; ++level) inventory.add("power", level);
    for (int level = 1; level <= 5; ++level) inventory.add("rate", level);
    for (int level = 1; level <= 5; ++level) inventory.add("radius", level);
    for (int level = 1; level <= 5; ++level) inventory.add("crit", level);
    const IntrusivePtr<GearItem> joining = inventory.add("crit", 2);
    const IntrusivePtr<GearItem> alone = inventory.add("critvalue", 1);
    TowerEquipment::shared().add("scorp", joining);
    TowerEquipment::shared().add("scorp", alone);
    ASSERT_FALSE(inventory.isFreeSpace());
    ScoreCounter::shared().setMoney(ScoreCounter::kGems, 400, true);
    open(true);
    layer->details()->detach(joining);
    answer("dialog_extractgear", "ok");
    EXPECT_FALSE(joining->isEquipped()) << "it joins the other crit of level 2";

    layer->details()->detach(alone);
    EXPECT_TRUE(alone->isEquipped());
    EXPECT_FALSE(dialog("dialog_extractgear"));
    answer("dialog_expandinventory", "ok");
    EXPECT_EQ(inventory.capacity(), 25u);
    EXPECT_EQ(gems(), 400 - 305);
    EXPECT_EQ(text("inventorycounter/value"), "20/25");
    layer->details()->detach(alone);
    answer("dialog_extractgear", "ok");
    EXPECT_FALSE(alone->isEquipped());
}

// The price is paid once, after the item is gone, and the one save keeps both.
TEST_F(InventoryScreenTest, SellingPaysExactlyOnce) {
    writeGear();
    ScoreCounter::shared().setMoney(ScoreCounter::kGems, 100, true);
    open(true);
    layer->gearList()->select(icon("crit", 3));
    press("sell");
    ASSERT_TRUE(dialog("dialog_sellgear"));
    EXPECT_EQ(gems(), 100) << "nothing before the answer";
    picture("inventory_sell_dialog");
    // Asked not to ask again, the next sale goes through at once.
    dialog("dialog_sellgear")->get_callback_by_description("dontask")(nullptr);
    answer("dialog_sellgear", "ok");
    EXPECT_EQ(gems(), 125);
    EXPECT_FALSE(icon("crit", 3));
    EXPECT_EQ(text("inventorycounter/value"), "2/20");
    layer->gearList()->select(icon("power", 1));
    press("sell");
    EXPECT_FALSE(dialog("dialog_sellgear"));
    EXPECT_EQ(gems(), 130);
    restart();
    EXPECT_EQ(gems(), 130);
    EXPECT_EQ(InventoryGear::shared().items().size(), 2u);
}

// An answer that comes after the item left the inventory (attached while the question was
// open) pays nothing: the removal comes first and decides.
TEST_F(InventoryScreenTest, ASaleAnsweredAfterTheItemLeftPaysNothing) {
    writeGear();
    ScoreCounter::shared().setMoney(ScoreCounter::kGems, 100, true);
    open(true);
    GearIcon* crit = icon("crit", 3);
    const IntrusivePtr<GearItem> item = crit->item();
    layer->gearList()->select(crit);
    press("sell");
    ASSERT_TRUE(TowerEquipment::shared().add("scorp", item));
    answer("dialog_sellgear", "ok");
    EXPECT_EQ(gems(), 100);
    EXPECT_TRUE(InventoryGear::shared().get(item->getID()));
}

TEST_F(InventoryScreenTest, UpgradingNeedsTwoItemsGemsAndAPlace) {
    writeGear();
    ScoreCounter::shared().setMoney(ScoreCounter::kGems, 1000, true);
    open(true);
    // A single item: the button is on, but the note comes and nothing is paid.
    layer->gearList()->select(icon("rate", 2));
    EXPECT_TRUE(enabled("gearbuttonsmenu/upgrade"));
    press("upgrade");
    EXPECT_TRUE(dialog("dialog_failupgrade_gears"));
    answer("dialog_failupgrade_gears", "ok");
    EXPECT_EQ(gems(), 1000);

    // One of the two power items rises to level 2 for 30 gems, counted for the quests.
    layer->gearList()->select(icon("power", 1));
    press("upgrade");
    answer("dialog_upgradegear", "ok");
    EXPECT_EQ(gems(), 970);
    EXPECT_TRUE(icon("power", 2));
    EXPECT_EQ(UserData::shared().get<int>("QuestTaskGearUpgradepower2", 0), 1);
    EXPECT_EQ(UserData::shared().get<int>("QuestTaskGearUpgradeany2", 0), 1);
    EXPECT_EQ(layer->gearList()->selectedItem()->getLevel(), 2) << "the selection follows the item";
    EXPECT_EQ(text("inventorycounter/value"), "4/20");

    // The top level is not offered.
    InventoryGear::shared().add("critvalue", 5);
    layer->gearList()->select(icon("critvalue", 5));
    EXPECT_FALSE(enabled("gearbuttonsmenu/upgrade"));
    EXPECT_TRUE(enabled("gearbuttonsmenu/sell"));
}

// A full inventory offers more places instead of going over its capacity: tapping a free
// place, and upgrading one item of a larger group whose new level has no place.
TEST_F(InventoryScreenTest, AFullInventoryOffersMorePlacesForGems) {
    // Two power items of level 1 and nineteen other groups, none of them power level 2.
    InventoryGear& inventory = InventoryGear::shared();
    inventory.add("power", 1);
    inventory.add("power", 1);
    for (const char* kind : {"rate", "radius", "crit", "critvalue"})
        for (int level = 1; level <= 5 && inventory.reservedSpace() < 20; ++level) inventory.add(kind, level);
    ASSERT_EQ(inventory.reservedSpace(), 20);
    ScoreCounter::shared().setMoney(ScoreCounter::kGems, 1000, true);
    open(true);
    EXPECT_EQ(layer->gearList()->getItemsCount(), 21u) << "one free place shown when full";

    layer->gearList()->select(icon("power", 1));
    press("upgrade");
    EXPECT_FALSE(dialog("dialog_upgradegear"));
    ASSERT_TRUE(dialog("dialog_expandinventory"));
    answer("dialog_expandinventory", "cancel");
    EXPECT_EQ(inventory.capacity(), 20u);
    EXPECT_EQ(gems(), 1000);
    EXPECT_EQ(inventory.reservedSpace(), 20) << "not over the capacity";

    // The free place offers the same; bought, the upgrade goes through.
    mlMenuItem* place = layer->gearList()->getItem(layer->gearList()->getItemsCount() - 1);
    ASSERT_TRUE(place);
    place->activate();
    answer("dialog_expandinventory", "ok");
    EXPECT_EQ(inventory.capacity(), 25u);
    EXPECT_EQ(gems(), 1000 - 305);
    picture("inventory_expanded");
    layer->gearList()->select(icon("power", 1));
    press("upgrade");
    answer("dialog_upgradegear", "ok");
    EXPECT_EQ(inventory.reservedSpace(), 21);
}

// The screen's parts hear the inventory while they live and never after.
TEST_F(InventoryScreenTest, ClosedScreensHearNoMoreInventoryChanges) {
    writeGear();
    const size_t before = InventoryGear::shared().observer.size();
    open();
    EXPECT_EQ(InventoryGear::shared().observer.size(), before + 3) << "layer, list and details";
    engine::Director::getInstance().runWithScene(engine::Scene::create().get());
    engine::Director::getInstance().applyPendingScene();
    layer = nullptr;
    scene.reset();
    frames(2);
    EXPECT_EQ(InventoryGear::shared().observer.size(), before);
    // Under the sanitizers a call into a destroyed part would be reported here.
    InventoryGear::shared().add("power", 4);
    InventoryGear::shared().capacityAdd(5);
    InventoryGear::shared().clear();
}

namespace {

// Keeps the tutorial events the screen sends.
class RecordedNotices : public BattleNotices {
public:
    bool tutorialEvent(const std::string& name) override {
        events.push_back(name);
        return false;
    }
    std::vector<std::string> events;
};

// Keeps the sounds the screen plays.
class RecordedSounds : public SoundEffectPlayer {
public:
    int playEffect(const std::string& sound, bool, float) override {
        sounds.push_back(sound);
        return 1;
    }
    void stopEffect(int) override {}
    std::vector<std::string> sounds;
};

}  // namespace

// The tutorials hear the screen open (half a second later), a tower and gear chosen, gear
// attached and upgraded; the quests hear an attachment; the first visit, upgrade and sale are
// counted once; attaching and upgrading sound as an inventory action, a sale as one.
TEST_F(InventoryScreenTest, TutorialsQuestsAnalyticsAndSoundsHearWhatThePlayerDoes) {
    RecordedNotices notices;
    BattleNotices::install(&notices);
    RecordedSounds sounds;
    setSoundEffectPlayer(&sounds);
    int attachments = 0;
    UnitDetails::setAttachedHook([&attachments] { ++attachments; });
    writeGear();
    ScoreCounter::shared().setMoney(ScoreCounter::kGems, 100, true);
    open();
    auto heard = [&notices](const char* name) { return std::count(notices.events.begin(), notices.events.end(), name); };
    EXPECT_EQ(heard("inventory_didopened"), 0);
    frames(40);
    EXPECT_EQ(heard("inventory_didopened"), 1);
    EXPECT_GE(heard("inventory_unitselected"), 1);
    EXPECT_GE(heard("inventory_gearselected"), 1);
    layer->details()->attach(icon("rate", 2)->item());
    EXPECT_EQ(heard("inventory_gearattached"), 1);
    EXPECT_EQ(attachments, 1);
    layer->gearList()->select(icon("power", 1));
    press("upgrade");
    EXPECT_EQ(heard("inventory_gearupgraded"), 1);
    EXPECT_TRUE(UserData::shared().get<bool>(std::string(statistic::kOncePrefix) + "inventory_first_visit", false));
    EXPECT_TRUE(UserData::shared().get<bool>(std::string(statistic::kOncePrefix) + "inventory_first_upgrade", false));
    layer->gearList()->select(icon("crit", 3));
    press("sell");
    EXPECT_TRUE(UserData::shared().get<bool>(std::string(statistic::kOncePrefix) + "inventory_first_sell", false));
    const std::vector<std::string>& played = sounds.sounds;
    EXPECT_EQ(std::count(played.begin(), played.end(), "##inventory_action##"), 2);
    EXPECT_EQ(std::count(played.begin(), played.end(), "##sell_gear##"), 1);
    setSoundEffectPlayer(nullptr);
    UnitDetails::setAttachedHook(nullptr);
    BattleNotices::install(nullptr);
}

// A group held for a second names its kind until it is let go; the wheel over the list
// scrolls it by a row, elsewhere it does nothing.
TEST_F(InventoryScreenTest, HoldingAGroupNamesItsKindAndTheWheelScrollsTheList) {
    writeGear();
    open();
    GearIcon* power = icon("power", 1);
    engine::Node* desc = power->getChildByName("desc");
    ASSERT_TRUE(desc);
    input.touchBegan(0, worldOf(power));
    frames(30);
    EXPECT_FALSE(desc->isVisible());
    frames(40);
    EXPECT_TRUE(desc->isVisible());
    EXPECT_EQ(dynamic_cast<engine::Label*>(desc->getChildByName("caption"))->getString(), "Power gear");
    picture("inventory_held");
    input.touchEnded(0);
    EXPECT_FALSE(desc->isVisible());

    // Twenty places are five rows, of which four show.
    InventoryGearList* list = layer->gearList();
    const engine::Vec2 over = worldOf(power);
    const engine::Vec2 fromTop(over.x, kHeight - over.y);
    input.scroll(0, -1, engine::Vec2(kWidth - 20, 20));
    EXPECT_EQ(list->getScrollPosition().y, 0.f) << "outside the list";
    input.scroll(0, -1, fromTop);
    const float down = list->getScrollPosition().y;
    input.scroll(0, 1, fromTop);
    input.scroll(0, 1, fromTop);
    const float up = list->getScrollPosition().y;
    // A row, or what is left of the list below the shown rows.
    EXPECT_GT(std::abs(down - up), 50.f);
    EXPECT_LE(std::abs(down - up), 100.f);
}

TEST_F(InventoryScreenTest, AGearOfAnUnknownKindGetsTheFallbackPicture) {
    InventoryGear::shared().add("sword", 1);
    open();
    GearIcon* sword = icon("sword", 1);
    ASSERT_TRUE(sword);
    const std::string picture = GearIcon::pictureOf("sword");
    EXPECT_TRUE(picture == GearIcon::kUnknownPicture || picture == GearIcon::kPlaceholderPicture) << picture;
    EXPECT_TRUE(ImageManager::shared().spriteFrame(picture));
    EXPECT_NE(GearIcon::pictureOf("power"), "inv::gear/sword.png");
    // A picture that is missing is told once, not once an icon.
    InventoryGear::shared().add("sword", 2);
    EXPECT_LE(logged("\"sword\""), 1);
}
