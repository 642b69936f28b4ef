/*
 * Opens the tower menu on units from the catalogue fixture and checks where it stands, which items
 * it shows, their prices, and what taps ask of the recording host. SetUp writes the menu's
 * description before a menu is created; setUnit then binds a tower and places the menu, and
 * appearance opens it. Money comes from the score counter or from accounts a test installs, and it
 * decides between "upgrade" and "upgrade_un". The objects node is unscaled at the origin unless a
 * test zooms it, so map points serve directly as tap points.
 */
#include "MenusFixture.h"

#include "battle/Unit.h"
#include "battle_ui/MenuTower.h"
#include "battle_ui/RangeCircle.h"
#include "engine/sprites/Sprite.h"
#include "framework/events/SoundEffectPlayer.h"
#include "tests/support/BattleFakes.h"

namespace {

using engine::Vec2;

// Measured from the menu's centre. The description and the taps share this value, so for a tower
// at 500x400 the sell button is tapped at 500x328.
const Vec2 kSellOffset(0, -72);
// Also from the menu's centre: a tower at 500x400 has its upgrade button at 500x478. It equals
// "posupgrade_default" in the description, so the two must change together.
const Vec2 kUpgradeOffset(0, 78);

class MenuTowerTest : public MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        writeFile("ini/gamescene/menutower.xml", description());
    }

    // Builds one button whose name is both its tag and its "name" attribute. Coordinates are cut
    // to whole numbers and joined by an "x", so the sell offset becomes "0x-72". The "cost" text
    // child is what costLabel reads later.
    std::string item(const std::string& name, const Vec2& at, bool visible = true) const {
        return "<" + name + " type=\"menuitem\" name=\"" + name + "\" imageN=\"" + button + "\" pos=\"" +
               std::to_string(int(at.x)) + "x" + std::to_string(int(at.y)) + "\" visible=\"" +
               (visible ? "yes" : "no") + "\"><children><node type=\"text\" name=\"cost\"/></children></" + name +
               ">";
    }

    // Alternatives share a place: both upgrade buttons and the lock sit at the upgrade offset, the
    // sell button and both confirm buttons at the sell offset. Items that start hidden have to be
    // shown by the menu itself. The panel's place of 70x40 and its height of 200 are the numbers
    // the two description tests count on.
    std::string description() const {
        return "<menutower type=\"scrollmenu\" name=\"menutower\">"
               "<paramcollection><posupgrade_default value=\"0x78\"/><posupgrade_cannon value=\"10x90\"/>"
               "</paramcollection><items>" +
               item("upgrade", kUpgradeOffset) + item("upgrade_un", kUpgradeOffset, false) +
               item("sell", kSellOffset) + item("confirm", kSellOffset, false) +
               item("confirm_un", kSellOffset, false) + item("lock", kUpgradeOffset, false) +
               "</items><children><node type=\"node\" name=\"desc\" pos=\"70x40\" size=\"320x200\"><children>"
               "<node type=\"text\" name=\"name\"/><node type=\"text\" name=\"dmg\"/>"
               "<node type=\"text\" name=\"text\"/></children></node></children>"
               "<events><eventlist name=\"onupgrade\"><playsound sound=\"upgrade.wav\"/></eventlist>"
               "<eventlist name=\"onsell\"><playsound sound=\"sell.wav\"/></eventlist></events></menutower>";
    }

    // The menu joins the objects node, so its position is in map coordinates. It has no tower
    // until setUnit is called.
    IntrusivePtr<MenuTower> createMenu() {
        IntrusivePtr<MenuTower> menu = MenuTower::create();
        EXPECT_TRUE(menu);
        objects->addChild(menu.get());
        return menu;
    }

    // Loads the first level's description whatever the level, then sets name, level and limit by
    // hand. The name matters beyond the file: it selects the prices and the upgrade button's
    // place.
    static IntrusivePtr<Unit> tower(const std::string& name, unsigned level, unsigned maxLevel, const Vec2& at) {
        IntrusivePtr<Unit> unit = Unit::create("ini/units/towers", name + "1.xml");
        EXPECT_TRUE(unit);
        unit->setName(name);
        unit->setLevel(level);
        unit->setMaxLevel(maxLevel);
        unit->setRadius(120);
        unit->setPosition(at);
        return unit;
    }

    // The menu opened on a tower in the middle of the map.
    IntrusivePtr<MenuTower> openOn(const IntrusivePtr<Unit>& unit) {
        IntrusivePtr<MenuTower> menu = createMenu();
        // The tower has to be set before the menu appears, since the items shown depend on it.
        menu->setUnit(unit);
        menu->appearance();
        return menu;
    }

    static std::string costLabel(engine::Node* item) {
        auto* label = dynamic_cast<Text*>(item->getChildByName("cost"));
        return label ? label->getString() : "<none>";
    }
};

TEST_F(MenuTowerTest, StaysClearOfTheMapEdges) {
    struct Case {
        Vec2 unit, menu;
    };
    // On the 1024 x 768 map the menu's centre stays within 150 to 874 across and 125 to 618 up.
    // Each axis is limited separately, so a tower at 10x400 moves the menu only sideways, to
    // 150x400, while one in a corner moves it both ways. A tower exactly on the limit, 150x125,
    // leaves it in place.
    const Case cases[] = {
        {{500, 400}, {500, 400}},  {{10, 400}, {150, 400}},  {{1000, 400}, {874, 400}},
        {{500, 20}, {500, 125}},   {{500, 760}, {500, 618}}, {{0, 0}, {150, 125}},
        {{1024, 768}, {874, 618}}, {{150, 125}, {150, 125}},
    };
    IntrusivePtr<MenuTower> menu = createMenu();
    for (const Case& c : cases) {
        // setUnit alone places the menu; appearance isn't needed for it.
        menu->setUnit(tower("arrow", 1, 3, c.unit));
        EXPECT_EQ(menu->getPosition(), c.menu) << c.unit.x << "x" << c.unit.y;
    }
}

TEST_F(MenuTowerTest, ShowsTheUpgradeThatFitsTheMoneyAndNoneAtTheLastLevel) {
    struct Case {
        unsigned level, maxLevel;
        int money;
        bool upgrade, upgradeUnavailable;
    };
    // Having exactly the price is enough: 150 buys level 2 and 200 buys level 3, while 149 shows
    // the unavailable button. At the last level neither button shows, however much money there is.
    const Case cases[] = {
        {1, 3, 150, true, false},  // the next level costs 150
        {1, 3, 149, false, true},  {2, 3, 200, true, false}, {2, 3, 0, false, true},
        {3, 3, 5000, false, false}, {3, 3, 0, false, false},
    };
    for (const Case& c : cases) {
        setMoney(c.money, 0);
        IntrusivePtr<MenuTower> menu = openOn(tower("arrow", c.level, c.maxLevel, {500, 400}));
        SCOPED_TRACE("level " + std::to_string(c.level) + " money " + std::to_string(c.money));
        EXPECT_EQ(menu->getItem("upgrade")->isVisible(), c.upgrade);
        EXPECT_EQ(menu->getItem("upgrade_un")->isVisible(), c.upgradeUnavailable);
        EXPECT_FALSE(menu->getItem("lock")->isVisible());
        // Closed and taken off the node before the next case opens a menu of its own.
        menu->disappearance();
        menu->removeFromParent();
    }
}

TEST_F(MenuTowerTest, MoneyArrivingWhileOpenSwitchesTheUpgrade) {
    setMoney(100, 0);
    IntrusivePtr<MenuTower> menu = openOn(tower("arrow", 1, 3, {500, 400}));
    EXPECT_TRUE(menu->getItem("upgrade_un")->isVisible());
    // The 100 silver and 50 gold are counted together and just reach the price of 150. The menu
    // isn't reopened, so it must react to the change itself.
    ScoreCounter::shared().addMoney(ScoreCounter::kGold, 50, false);
    EXPECT_TRUE(menu->getItem("upgrade")->isVisible());
    EXPECT_FALSE(menu->getItem("upgrade_un")->isVisible());
}

// Accounts a test installs pay for the upgrade as they pay the board; the score counter holds
// nothing here.
TEST_F(MenuTowerTest, InstalledAccountsPayForTheUpgradeAsTheyPayTheBoard) {
    FakeAccounts accounts;
    // Gold alone covers the price here. Since the score counter is empty, a menu that asked it
    // instead would show the unavailable button.
    accounts.money[ScoreCounter::kGold] = 150;
    BattleAccounts::install(&accounts);
    IntrusivePtr<MenuTower> menu = openOn(tower("arrow", 1, 3, {500, 400}));
    EXPECT_TRUE(menu->getItem("upgrade")->isVisible());
    EXPECT_FALSE(menu->getItem("upgrade_un")->isVisible());
    // The menu closes while the accounts are still installed; they are then uninstalled because
    // they live only as long as this function.
    menu->disappearance();
    BattleAccounts::install(nullptr);
}

// Money the installed accounts receive while the menu is open switches the upgrade, as the
// score counter's money does without them.
TEST_F(MenuTowerTest, MoneyTheInstalledAccountsReceiveSwitchesTheUpgrade) {
    FakeAccounts accounts;
    accounts.money[ScoreCounter::kSilver] = 100;
    BattleAccounts::install(&accounts);
    IntrusivePtr<MenuTower> menu = openOn(tower("arrow", 1, 3, {500, 400}));
    EXPECT_TRUE(menu->getItem("upgrade_un")->isVisible());
    // As with the score counter, the two currencies add up: 100 silver and 50 gold make 150.
    accounts.change(ScoreCounter::kGold, 50, false);
    EXPECT_TRUE(menu->getItem("upgrade")->isVisible());
    EXPECT_FALSE(menu->getItem("upgrade_un")->isVisible());
    menu->disappearance();
    BattleAccounts::install(nullptr);
}

TEST_F(MenuTowerTest, PricesAndTheUpgradePlaceFollowTheTower) {
    IntrusivePtr<MenuTower> menu = createMenu();
    menu->setUnit(tower("arrow", 2, 3, {500, 400}));
    // The tower is at level 2, so the price is that of level 3. Both upgrade buttons carry it,
    // whichever of them is visible.
    EXPECT_EQ(costLabel(menu->getItem("upgrade")), "200");
    EXPECT_EQ(costLabel(menu->getItem("upgrade_un")), "200");
    // Half of what the first two levels cost.
    EXPECT_EQ(costLabel(menu->getItem("sell")), "125");
    EXPECT_EQ(menu->getItem("upgrade")->getPosition(), Vec2(0, 78));
    // The upgrade place is looked up by the tower's name: "posupgrade_cannon" exists and gives
    // 10x90, while the arrow tower has no entry of its own and falls back to the default 0x78.
    menu->setUnit(tower("cannon", 1, 2, {500, 400}));
    EXPECT_EQ(menu->getItem("upgrade")->getPosition(), Vec2(10, 90));
    EXPECT_EQ(menu->getItem("upgrade_un")->getPosition(), Vec2(10, 90));
}

TEST_F(MenuTowerTest, UpgradeNeedsOneTap) {
    setMoney(5000, 0);
    IntrusivePtr<MenuTower> menu = openOn(tower("arrow", 1, 3, {500, 400}));
    input.tap(Vec2(500, 400) + kUpgradeOffset);
    EXPECT_EQ(host.calls, std::vector<std::string>{"upgradeTower arrow"});
    EXPECT_TRUE(menu->isHidden());
    // The menu lets go of the tower as it closes, so getUnit must be read before the tap if a test
    // needs the unit.
    EXPECT_EQ(menu->getUnit(), nullptr);
}

TEST_F(MenuTowerTest, SellAsksForAConfirmingTap) {
    IntrusivePtr<MenuTower> menu = openOn(tower("arrow", 1, 3, {500, 400}));
    // An open menu shows the tower's range; asking for the sale hides it again below.
    EXPECT_FALSE(radiusTowerIsHiden());
    input.tap(Vec2(500, 400) + kSellOffset);
    // The first tap only changes the menu's state; the host hears nothing until the second.
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(menu->isSelling());
    ASSERT_TRUE(menu->getItem("confirm")->isVisible());
    // The confirm button takes the sell button's place, which is why the second tap at the same
    // point confirms the sale.
    EXPECT_EQ(menu->getItem("confirm")->getPosition(), kSellOffset);
    EXPECT_FALSE(menu->getItem("confirm_un")->isVisible());
    EXPECT_TRUE(radiusTowerIsHiden());

    input.tap(Vec2(500, 400) + kSellOffset);
    EXPECT_EQ(host.calls, std::vector<std::string>{"removeTower arrow"});
    EXPECT_TRUE(menu->isHidden());
    // Closing also ends the selling state, so the menu's next opening doesn't start on the
    // confirmation.
    EXPECT_FALSE(menu->isSelling());
    EXPECT_FALSE(menu->getItem("confirm")->isVisible());
}

// The menu's "onupgrade" and "onsell" play when the player confirms; opening the sell
// confirmation alone plays nothing.
TEST_F(MenuTowerTest, UpgradeAndSellRunTheirSoundEvents) {
    struct Recorder : SoundEffectPlayer {
        // Every tap plays the button's click as well; only the menu's own sounds are kept.
        int playEffect(const std::string& sound, bool, float) override {
            if (sound != "##sound_button##") played.push_back(sound);
            return 1;
        }
        void stopEffect(int) override {}
        std::vector<std::string> played;
    } sounds;
    setSoundEffectPlayer(&sounds);
    setMoney(5000, 0);
    IntrusivePtr<MenuTower> menu = openOn(tower("arrow", 1, 3, {500, 400}));
    input.tap(Vec2(500, 400) + kUpgradeOffset);
    EXPECT_EQ(sounds.played, std::vector<std::string>{"upgrade.wav"});
    // Twelve frames pass between the menu closing and its reopening on the next level.
    advance(0.6f);
    menu->setUnit(tower("arrow", 2, 3, {500, 400}));
    menu->appearance();
    input.tap(Vec2(500, 400) + kSellOffset);
    // Still only the upgrade's sound: the first sell tap has added nothing.
    EXPECT_EQ(sounds.played.size(), 1u);
    input.tap(Vec2(500, 400) + kSellOffset);
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"upgrade.wav", "sell.wav"}));
    // The recorder is a local object, so the player must stop pointing at it before the function
    // returns.
    setSoundEffectPlayer(nullptr);
}

TEST_F(MenuTowerTest, TheFirstLevelSellsOnlyTowersThatSaySo) {
    struct Case {
        int levelIndex;
        const char* showmenuSell;  // null: the tower has no such parameter
        bool sellShown;
    };
    // Without the parameter the level decides: index 0 hides the sell button and later levels show
    // it. An explicit "yes" or "no" overrides that on either kind of level.
    const Case cases[] = {
        {0, nullptr, false}, {0, "yes", true}, {0, "no", false},
        {1, nullptr, true},  {1, "no", false}, {5, "yes", true},
    };
    for (const Case& c : cases) {
        host.levelIndex = c.levelIndex;
        IntrusivePtr<Unit> unit = tower("arrow", 1, 3, {500, 400});
        // The key is written only when the case has a value, because a missing parameter is a case
        // of its own and differs from "no".
        if (c.showmenuSell) unit->getParamCollection()["showmenu_sell"] = c.showmenuSell;
        IntrusivePtr<MenuTower> menu = openOn(unit);
        EXPECT_EQ(menu->getSellButton()->isVisible(), c.sellShown)
            << "level " << c.levelIndex << " showmenu_sell " << (c.showmenuSell ? c.showmenuSell : "-");
        menu->disappearance();
        menu->removeFromParent();
    }
}

TEST_F(MenuTowerTest, ATowerThatOffersNoUpgradeShowsNeither) {
    // There is plenty of money and the tower is below its last level, so only the parameter can be
    // hiding the buttons.
    setMoney(5000, 0);
    IntrusivePtr<Unit> unit = tower("arrow", 1, 3, {500, 400});
    unit->getParamCollection()["showmenu_upgrade"] = "no";
    IntrusivePtr<MenuTower> menu = openOn(unit);
    EXPECT_FALSE(menu->getItem("upgrade")->isVisible());
    EXPECT_FALSE(menu->getItem("upgrade_un")->isVisible());
}

TEST_F(MenuTowerTest, RangeIsAnEllipseTwoThirdsAsTallAsWide) {
    IntrusivePtr<MenuTower> menu = openOn(tower("arrow", 1, 3, {500, 400}));
    engine::Sprite* circle = radiusCircle();
    ASSERT_NE(circle, nullptr);
    // The circle is a child of the objects node, not of the menu, so it stands at the tower's map
    // position.
    EXPECT_EQ(circle->getParent(), objects.get());
    EXPECT_EQ(circle->getPosition(), Vec2(500, 400));
    // The picture is 200 x 100 and the radius 120.
    EXPECT_FLOAT_EQ(circle->getScaleX(), 1.2f);
    // The height is scaled to the full diameter and then flattened: 240 / 100 = 2.4, divided by
    // 1.5 gives 1.6. Half the picture's height, 50, then becomes 80, two thirds of 120.
    EXPECT_FLOAT_EQ(circle->getScaleY(), 2.4f / 1.5f);
    EXPECT_FLOAT_EQ(circle->getScaleX() * 100, 120);
    EXPECT_FLOAT_EQ(circle->getScaleY() * 50, 80);

    // Taken off by something else, it comes back at the next frame.
    host.removeObject(circle);
    advance(0.05f);
    EXPECT_EQ(circle->getParent(), objects.get());
    menu->disappearance();
    EXPECT_TRUE(radiusTowerIsHiden());
}

TEST_F(MenuTowerTest, KeepsItsScreenSizeOnAZoomedMap) {
    objects->setScale(2.0f);
    IntrusivePtr<MenuTower> menu = openOn(tower("arrow", 1, 3, {500, 400}));
    // The menu's scale follows the map's when a frame runs: on a map at 2 it becomes 0.5, so the
    // product on screen stays 1.
    advance(0.05f);
    EXPECT_FLOAT_EQ(menu->getScale(), 0.5f);
}

TEST_F(MenuTowerTest, DescriptionFlipsToTheLeftInTheRightHalfOfTheView) {
    const float half = engine::Director::getInstance().getVisibleSize().width / 2;
    struct Case {
        float x;
        Vec2 anchor;
        float descX;
    };
    // On the right the offset changes sign and the anchor moves to the panel's right edge, so the
    // panel extends leftwards. The third case returns to the left half to prove that the flip is
    // undone on the same menu.
    const Case cases[] = {{half - 100, {0, 0.5f}, 70}, {half + 100, {1, 0.5f}, -70}, {half - 100, {0, 0.5f}, 70}};
    IntrusivePtr<MenuTower> menu = createMenu();
    for (const Case& c : cases) {
        menu->setUnit(tower("arrow", 1, 3, {c.x, 400}));
        menu->appearance();
        advance(0.05f);
        engine::Node* desc = menu->getDescription().node();
        ASSERT_NE(desc, nullptr);
        EXPECT_EQ(desc->getAnchorPoint(), c.anchor) << c.x;
        EXPECT_FLOAT_EQ(desc->getPositionX(), c.descX) << c.x;
    }
}

// Near the top of the map the panel comes down so that the top bar never covers it; lower
// down it keeps its authored place.
TEST_F(MenuTowerTest, DescriptionStaysBelowTheTopBar) {
    const float barBottom = engine::Director::getInstance().getVisibleSize().height - TowerDescription::kTopBarHeight;
    struct Case {
        float towerY;
        bool lowered;
    };
    // The menu keeps inside the map (its highest place is 618 on this 768-high map), and the
    // panel, 200 high, stands 40 above the menu's centre.
    const Case cases[] = {{400, false}, {618, true}, {760, true}, {300, false}};
    IntrusivePtr<MenuTower> menu = createMenu();
    for (const Case& c : cases) {
        menu->setUnit(tower("arrow", 1, 3, {200, c.towerY}));
        menu->appearance();
        advance(0.05f);
        engine::Node* desc = menu->getDescription().node();
        ASSERT_NE(desc, nullptr);
        // The panel's top edge is taken to world space, so the menu's own position counts too;
        // 0.01 allows for rounding.
        EXPECT_LE(desc->convertToWorldSpace(engine::Vec2(0, desc->getContentSize().height)).y, barBottom + 0.01f) << c.towerY;
        // 40 is the height authored in the description, so a smaller value means that the panel
        // was moved down.
        EXPECT_EQ(desc->getPositionY() < 40, c.lowered) << c.towerY;
        menu->disappearance();
        advance(0.6f);
    }
}

}  // namespace
