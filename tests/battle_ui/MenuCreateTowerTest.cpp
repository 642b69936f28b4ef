/*
 * Drives the tower build menu with taps at fixed screen points and checks which buttons show, what
 * a tap picks or builds, and when the menu closes. The fixture writes a menu description assembled
 * from strings, and openMenu then takes a fresh menu through closing, joining the scene and
 * opening. Money, excluded towers and locks decide what each tower's pair of buttons shows. What
 * was built and which tutorial events were raised is read back from host. Changes of money are
 * expected to show at once, with no time advanced in between.
 */
#include "MenusFixture.h"

#include "battle_ui/MenuCreateTower.h"
#include "battle_ui/RangeCircle.h"
#include "engine/sprites/Sprite.h"
#include "framework/widgets/mlMenuItem.h"
#include "tests/support/BattleFakes.h"

namespace {

using engine::Vec2;

// Where the tower buttons stand on the screen (the menu and its content sit at the origin).
const Vec2 kArrowAt(100, 100);
const Vec2 kCannonAt(300, 100);
const Vec2 kFreezeAt(500, 100);
const Vec2 kTeslaAt(700, 100);
// Passed to the menu as its click point; the range circle is expected to stand here, not at the
// tapped button.
const Vec2 kPlace(400, 300);

// Keeps the menu's layout inside the test, so the tap points above and the button positions in the
// description come from the same constants and cannot drift apart.
class MenuCreateTowerTest : public MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        // Has to be on disk before a test calls openMenu, because the buttons, the confirms and
        // the opening time that the tests rely on are set out in it.
        writeFile("ini/gamescene/menucreatetower.xml", description());
    }

    // Gives a tower its two buttons, the plain name and the name with _un, at the same point, so
    // one tap position serves whichever of them is visible. Both carry a cost label, but only the
    // _un button has the excluded mark, which starts hidden. The coordinates go through int
    // because to_string of a float would write 100.000000 where the position should read 100x100.
    std::string towerButtons(const std::string& tower, const Vec2& at) const {
        std::string text;
        for (const char* suffix : {"", "_un"}) {
            text += "<node type=\"menuitem\" name=\"" + tower + suffix + "\" imageN=\"" + button + "\" pos=\"" +
                    std::to_string(int(at.x)) + "x" + std::to_string(int(at.y)) +
                    "\"><children><node type=\"text\" name=\"cost\"/>" +
                    (*suffix ? "<node type=\"node\" name=\"excluded\" visible=\"no\"/>" : "") + "</children></node>";
        }
        return text;
    }

    // The confirms have z 5 and the tower buttons give none, so a confirm moved onto a button lies
    // above it and takes the second tap. The appearance action lasts 0.25 seconds, which is why
    // the tests wait 0.3 before they open a menu again.
    std::string description() const {
        return "<menucreatetower type=\"nodeext\" name=\"menucreatetower\">"
               "<paramcollection><image_lock value=\"" + lockPicture + "\"/></paramcollection>"
               "<actions><action name=\"appearance\" value=\"DelayTime[0.25]\"/></actions>"
               "<children><node type=\"node\" name=\"content\"><children>"
               "<node type=\"menu\" name=\"menu\" pos=\"0x0\"><children>" +
               towerButtons("arrow", kArrowAt) + towerButtons("cannon", kCannonAt) +
               towerButtons("freeze", kFreezeAt) + towerButtons("tesla", kTeslaAt) +
               "<node type=\"menuitem\" name=\"confirm\" imageN=\"" + button + "\" z=\"5\"/>"
               "<node type=\"menuitem\" name=\"confirm_un\" imageN=\"" + button + "\" z=\"5\"/>"
               "</children></node></children></node>"
               "<node type=\"node\" name=\"desc\" pos=\"16x330\"><children>"
               "<node type=\"text\" name=\"name\"/><node type=\"text\" name=\"dmg\"/><node type=\"text\" name=\"rng\"/>"
               "<node type=\"text\" name=\"spd\"/><node type=\"text\" name=\"text\"/>"
               "</children></node></children></menucreatetower>";
    }

    // A menu on the scene, opened on the marked place and past its appearance.
    IntrusivePtr<MenuCreateTower> openMenu(const std::vector<std::string>& excluded = {}) {
        IntrusivePtr<MenuCreateTower> menu = MenuCreateTower::create();
        // ASSERT_TRUE cannot be used here, since it returns without a value and this function
        // returns the menu.
        EXPECT_TRUE(menu);
        // As the battle layer does: closed right after it is made.
        menu->disappearance();
        menu->setExcludedTowers(excluded);
        scene->addChild(menu.get());
        // Waits out the 0.25 seconds begun by the closing above; an appearance called sooner would
        // be ignored and the menu would stay hidden.
        advance(0.3f);
        menu->appearance();
        menu->setClickPoint(kPlace);
        advance(0.3f);
        return menu;
    }

    static std::string costLabel(engine::Node* item) {
        auto* label = dynamic_cast<Text*>(item->getChildByName("cost"));
        return label ? label->getString() : "<none>";
    }
};

TEST_F(MenuCreateTowerTest, ShowsForEveryTowerTheButtonThatFitsTheMoney) {
    struct Case {
        int silver, gold;
        std::vector<std::string> excluded;
        std::vector<std::string> affordable;
    };
    // Each sum sits at a price boundary. Arrow costs 100, so 99 buys nothing while 60 + 40 does;
    // freeze costs 998, and the same 998 is still too little for cannon. With 5000 money no longer
    // limits any of the three, so the last row shows exclusion alone. Tesla is left out because it
    // is locked.
    const Case cases[] = {
        {0, 0, {}, {}},
        {99, 0, {}, {}},
        {60, 40, {}, {"arrow"}},  // silver and gold together pay
        {998, 0, {}, {"arrow", "freeze"}},
        {5000, 0, {}, {"arrow", "cannon", "freeze"}},
        {5000, 0, {"cannon"}, {"arrow", "freeze"}},  // excluded whatever the money
    };
    for (const Case& c : cases) {
        setMoney(c.silver, c.gold);
        IntrusivePtr<MenuCreateTower> menu = openMenu(c.excluded);
        for (const char* tower : {"arrow", "cannon", "freeze"}) {
            const bool affordable = std::find(c.affordable.begin(), c.affordable.end(), tower) != c.affordable.end();
            SCOPED_TRACE(std::string(tower) + " with " + std::to_string(c.silver + c.gold));
            EXPECT_EQ(menu->getButton(tower)->isVisible(), affordable);
            EXPECT_EQ(menu->getUnavailableButton(tower)->isVisible(), !affordable);
        }
        // The next case adds its own menu to the same scene, so the old one is taken off first.
        menu->removeFromParent();
    }
}

// An excluded tower is not one to save up for: its button shows the mark instead of the price,
// and its description says that the level leaves it out. A tower merely too dear keeps its price.
TEST_F(MenuCreateTowerTest, ExcludedTowersShowTheirMarkAndUnaffordableOnesTheirPrice) {
    // 150 is too little for both cannon and freeze, so both show their _un button and the only
    // difference left between them is the exclusion.
    setMoney(150, 0);
    IntrusivePtr<MenuCreateTower> menu = openMenu({"cannon"});
    struct Case {
        const char* tower;
        bool mark;
    } cases[] = {{"cannon", true}, {"freeze", false}};
    for (const Case& c : cases) {
        engine::MenuItem* button = menu->getUnavailableButton(c.tower);
        ASSERT_TRUE(button->isVisible()) << c.tower;
        EXPECT_EQ(button->getChildByName("excluded")->isVisible(), c.mark) << c.tower;
        EXPECT_EQ(button->getChildByName("cost")->isVisible(), !c.mark) << c.tower;
        // The button's own position can serve as a screen point only because the menu and its
        // content sit at the origin.
        input.tap(button->getPosition());
        const std::string text = dynamic_cast<Text*>(menu->getDescription().node()->getChildByName("text"))->getString();
        EXPECT_EQ(text.find("tower_not_on_level") != std::string::npos, c.mark) << c.tower << ": " << text;
    }
}

// The first-level price of cannon is above what 998 can buy, and its label stops at 999; freeze at
// 998 is just under the cap and is shown in full. Both buttons of a tower must agree, whichever is
// visible.
TEST_F(MenuCreateTowerTest, CostLabelsShowTheFirstLevelPriceCappedAt999) {
    IntrusivePtr<MenuCreateTower> menu = openMenu();
    const std::pair<const char*, const char*> cases[] = {{"arrow", "100"}, {"cannon", "999"}, {"freeze", "998"}};
    for (const auto& [tower, shown] : cases) {
        EXPECT_EQ(costLabel(menu->getButton(tower)), shown) << tower;
        EXPECT_EQ(costLabel(menu->getUnavailableButton(tower)), shown) << tower;
    }
}

TEST_F(MenuCreateTowerTest, MoneyArrivingWhileOpenSwitchesTheButtons) {
    // Half the price of arrow, so the 50 gold added later makes exactly 100 and flips the pair of
    // buttons.
    setMoney(50, 0);
    IntrusivePtr<MenuCreateTower> menu = openMenu();
    EXPECT_FALSE(menu->getButton("arrow")->isVisible());
    ScoreCounter::shared().addMoney(ScoreCounter::kGold, 50, false);
    EXPECT_TRUE(menu->getButton("arrow")->isVisible());
    EXPECT_FALSE(menu->getUnavailableButton("arrow")->isVisible());
}

// Accounts a test installs pay for the buttons as they pay the board; the score counter holds
// nothing here.
TEST_F(MenuCreateTowerTest, InstalledAccountsPayForTheButtonsAsTheyPayTheBoard) {
    FakeAccounts accounts;
    accounts.money[ScoreCounter::kSilver] = 60;
    accounts.money[ScoreCounter::kGold] = 40;
    // Installed before the menu is made, so the menu works with these accounts from its creation
    // on. The pointer is to a local object, so it has to be taken out again before the test
    // returns.
    BattleAccounts::install(&accounts);
    IntrusivePtr<MenuCreateTower> menu = openMenu();
    EXPECT_TRUE(menu->getButton("arrow")->isVisible());
    EXPECT_FALSE(menu->getUnavailableButton("arrow")->isVisible());
    EXPECT_FALSE(menu->getButton("cannon")->isVisible());
    EXPECT_TRUE(menu->getUnavailableButton("cannon")->isVisible());
    BattleAccounts::install(nullptr);
}

// Installed accounts govern the build menu as they govern the board: which towers the garage
// opened, and the money that arrives while the menu is open.
TEST_F(MenuCreateTowerTest, InstalledAccountsLockTowersAndAnnounceArrivingMoney) {
    // The player's own garage opened cannon but not tesla; the accounts say the opposite.
    ASSERT_GT(UserData::shared().tower_upgradeLevel("cannon"), 0);
    ASSERT_EQ(UserData::shared().tower_upgradeLevel("tesla"), 0);
    FakeAccounts accounts;
    // Level 0 means locked and shows the lock picture; 1 or 2 means opened and keeps the normal
    // one. Cannon and tesla are set against the player's own data, so a menu that asked UserData
    // would get both wrong.
    accounts.upgrades = {{"arrow", 1}, {"cannon", 0}, {"freeze", 1}, {"tesla", 2}};
    accounts.money[ScoreCounter::kSilver] = 50;
    BattleAccounts::install(&accounts);
    IntrusivePtr<MenuCreateTower> menu = openMenu();
    const std::pair<const char*, bool> locks[] = {{"arrow", false}, {"cannon", true}, {"tesla", false}};
    for (const auto& [tower, locked] : locks) {
        EXPECT_EQ(dynamic_cast<mlMenuItem*>(menu->getButton(tower))->getImageNormalPath(), locked ? lockPicture : button)
            << tower;
    }
    EXPECT_FALSE(menu->getButton("arrow")->isVisible());
    // Goes through the fake accounts and not the score counter: 50 silver and 50 gold make the 100
    // that arrow costs.
    accounts.change(ScoreCounter::kGold, 50, false);
    EXPECT_TRUE(menu->getButton("arrow")->isVisible());
    EXPECT_FALSE(menu->getUnavailableButton("arrow")->isVisible());
    // The menu is released before the accounts it was opened with are taken out.
    menu->removeFromParent();
    menu.reset();
    BattleAccounts::install(nullptr);
}

// The first tap must build nothing: it picks the tower, moves the confirm onto the tapped button
// and draws the range. The second tap at the same point therefore lands on the confirm, which
// builds and closes the menu.
TEST_F(MenuCreateTowerTest, FirstTapPicksAndShowsTheConfirmSecondTapBuilds) {
    setMoney(500, 0);
    IntrusivePtr<MenuCreateTower> menu = openMenu();
    input.tap(kArrowAt);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(menu->getSelectedTower(), "arrow");
    ASSERT_TRUE(menu->getConfirm()->isVisible());
    EXPECT_EQ(menu->getConfirm()->getPosition(), kArrowAt);
    EXPECT_EQ(menu->getDescription().node()->getChildByName("name") != nullptr, true);
    EXPECT_EQ(dynamic_cast<Text*>(menu->getDescription().node()->getChildByName("text"))->getString(), "arrow_desc");
    // The range of the tower to be built is drawn at the marked place.
    EXPECT_FALSE(radiusTowerIsHiden());
    EXPECT_EQ(radiusCircle()->getPosition(), kPlace);

    input.tap(kArrowAt);
    EXPECT_EQ(host.calls, std::vector<std::string>{"createTower arrow"});
    EXPECT_TRUE(menu->isHidden());
    EXPECT_FALSE(menu->getConfirm()->isVisible());
    EXPECT_TRUE(radiusTowerIsHiden());
}

TEST_F(MenuCreateTowerTest, UnaffordableConfirmBecomesTheConfirmWhenTheMoneyArrives) {
    setMoney(40, 0);
    IntrusivePtr<MenuCreateTower> menu = openMenu();
    input.tap(kArrowAt);
    ASSERT_TRUE(menu->getConfirmUnavailable()->isVisible());
    EXPECT_EQ(menu->getConfirmUnavailable()->getName(), "arrow");
    EXPECT_FALSE(menu->getConfirm()->isVisible());

    // 40 + 60 reaches the price of 100. The pick made by the earlier tap is kept, so the confirms
    // swap in place and a single further tap builds.
    ScoreCounter::shared().addMoney(0, 60, false);
    EXPECT_FALSE(menu->getConfirmUnavailable()->isVisible());
    ASSERT_TRUE(menu->getConfirm()->isVisible());
    EXPECT_EQ(menu->getConfirm()->getPosition(), kArrowAt);
    input.tap(kArrowAt);
    EXPECT_EQ(host.calls, std::vector<std::string>{"createTower arrow"});
}

TEST_F(MenuCreateTowerTest, AnExcludedTowerNeverBecomesBuildableByArrivingMoney) {
    setMoney(0, 0);
    IntrusivePtr<MenuCreateTower> menu = openMenu({"arrow"});
    input.tap(kArrowAt);
    ASSERT_TRUE(menu->getConfirmUnavailable()->isVisible());
    // Fifty times the price of arrow, so money can no longer be what holds the confirm back; the
    // exclusion outranks it.
    setMoney(5000, 0);
    EXPECT_TRUE(menu->getConfirmUnavailable()->isVisible());
    EXPECT_FALSE(menu->getConfirm()->isVisible());
    input.tap(kArrowAt);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(MenuCreateTowerTest, UnaffordableConfirmClosesOnlyWhenATutorialTakesIt) {
    for (bool tutorialTakes : {false, true}) {
        host.tutorialTakes = tutorialTakes;
        // The host lives through both rounds, so the event of the first round would otherwise be
        // counted in the second.
        host.tutorialEvents.clear();
        setMoney(0, 0);
        IntrusivePtr<MenuCreateTower> menu = openMenu();
        input.tap(kCannonAt);
        // The first tap picks cannon and the second hits the unavailable confirm. Exactly one
        // event is expected, so picking alone must raise none.
        input.tap(kCannonAt);
        EXPECT_EQ(host.tutorialEvents, std::vector<std::string>{"level_haventgear_build"});
        EXPECT_EQ(menu->isHidden(), tutorialTakes);
        EXPECT_TRUE(host.calls.empty());
        // In the round where no tutorial takes the event the menu is still open, and it would
        // share its tap points with the next menu.
        menu->removeFromParent();
    }
}

TEST_F(MenuCreateTowerTest, ALockedTowerShowsTheLockOnBothButtonsAndClosesTheMenu) {
    setMoney(5000, 0);
    // tesla's min level is past what the player reached, so it is not unlocked.
    ASSERT_EQ(UserData::shared().tower_upgradeLevel("tesla"), 0);
    // Both buttons stand at the same point, so each round makes just one of them visible before
    // the tap. Money is plentiful, which leaves the lock as the reason that the tap closes the
    // menu without a confirm or a build.
    for (const char* name : {"tesla", "tesla_un"}) {
        IntrusivePtr<MenuCreateTower> menu = openMenu();
        auto* item = dynamic_cast<mlMenuItem*>(std::string(name) == "tesla" ? menu->getButton("tesla")
                                                                               : menu->getUnavailableButton("tesla"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getImageNormalPath(), lockPicture);
        EXPECT_EQ(item->getImageSelectedPath(), lockPicture);
        EXPECT_EQ(dynamic_cast<mlMenuItem*>(menu->getButton("arrow"))->getImageNormalPath(), button);
        // Either look of the locked tower closes the menu.
        menu->getButton("tesla")->setVisible(item == menu->getButton("tesla"));
        menu->getUnavailableButton("tesla")->setVisible(item != menu->getButton("tesla"));
        input.tap(kTeslaAt);
        EXPECT_TRUE(menu->isHidden()) << name;
        EXPECT_FALSE(menu->getConfirm()->isVisible());
        EXPECT_TRUE(host.calls.empty());
        menu->removeFromParent();
    }
}

// The waiting time runs from the closing. At 0.1 seconds the opening is refused, as 0.25 have not
// passed; after 0.2 more, at 0.3, it is accepted.
TEST_F(MenuCreateTowerTest, OpeningOrClosingAgainWithinTheAppearanceDoesNothing) {
    IntrusivePtr<MenuCreateTower> menu = openMenu();
    EXPECT_FLOAT_EQ(menu->getAppearanceDuration(), 0.25f);
    menu->disappearance();
    EXPECT_TRUE(menu->isHidden());
    advance(0.1f);
    menu->appearance();
    EXPECT_TRUE(menu->isHidden());
    advance(0.2f);
    menu->appearance();
    EXPECT_FALSE(menu->isHidden());
}

TEST_F(MenuCreateTowerTest, ExcludedTowersAreRemovedWithEveryOccurrence) {
    // Arrow is listed twice on purpose: if one removal dropped only the first entry, arrow would
    // still be excluded when the menu opens again.
    IntrusivePtr<MenuCreateTower> menu = openMenu({"arrow", "cannon", "arrow"});
    menu->disappearance();
    menu->removeExludedTower("arrow");
    menu->addExludedTower("freeze");
    // Enough for arrow, cannon and freeze alike, so the exclusion list alone decides which buttons
    // show after reopening: arrow was taken off, cannon stayed and freeze was added while the menu
    // was closed.
    setMoney(5000, 0);
    advance(0.3f);
    menu->appearance();
    EXPECT_TRUE(menu->getButton("arrow")->isVisible());
    EXPECT_FALSE(menu->getButton("cannon")->isVisible());
    EXPECT_FALSE(menu->getButton("freeze")->isVisible());
}

}  // namespace
