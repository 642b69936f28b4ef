/*
 * Drives the battle's item box with taps and simulated time, then compares button states, stock
 * labels and item requests with the expected ones. The fixture writes an XML description with
 * three item buttons and a tab, builds the box from it and puts it on the scene; requests sent by
 * the box are collected in one list. Several tests start from a box that is already activated and
 * open. Stock has to be added before activation, because an item without stock stays disabled.
 */
#include "MenusFixture.h"

#include "battle_ui/BoxMenu.h"
#include "tests/support/BattleFakes.h"

namespace {

using engine::Vec2;

const Vec2 kMineAt(100, 100);
const Vec2 kBombAt(200, 100);
const Vec2 kIceAt(300, 100);
const Vec2 kTabAt(400, 100);
const Vec2 kMapPoint(600, 500);
// The host adds this to a tapped point: a tap at (600, 500) has to arrive in a request as (630,
// 480).
const Vec2 kMapShift(30, -20);

// Item durations in seconds.
constexpr int kMineDuration = 10;
constexpr int kBombDuration = 4;
constexpr int kIceDuration = 6;

struct Request {
    std::string name;
    Vec2 point;
};

class BoxMenuTest : public MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        // The four pictures have separate paths, so a test can tell which one a button shows by
        // comparing paths.
        normal = writePicture("normal", kButtonSize, kButtonSize);
        selected = writePicture("selected", kButtonSize, kButtonSize);
        ready = writePicture("ready", kButtonSize, kButtonSize);
        fill = writePicture("fill", kButtonSize, kButtonSize);
        host.mapShift = kMapShift;
    }

    // Builds the XML of one cooldown button. The item's name serves as node name and callback, and
    // a counted button gets a text child "count", which count() later finds by the path
    // "<item>/count".
    std::string itemButton(const std::string& name, const Vec2& at, int duration, bool counted) const {
        return "<node type=\"menuitemcooldown\" name=\"" + name + "\" callback=\"" + name + "\" pos=\"" +
               std::to_string(int(at.x)) + "x" + std::to_string(int(at.y)) + "\" imageN=\"" + normal +
               "\" imageS=\"" + selected + "\" imageFill=\"" + ready + "\" imageOnfill=\"" + fill +
               "\" duration=\"" + std::to_string(duration) + "\">" +
               (counted ? "<children><node type=\"text\" name=\"count\"/></children>" : "") + "</node>";
    }

    // "mine" and "ice" are used up from their stocks, "bomb" is always there.
    IntrusivePtr<BoxMenu> createBox(bool autoclose = false) {
        // The file is written anew on each call, so boxes with different autoclose values can
        // follow each other in one test. The second "mine" entry contradicts the first on purpose,
        // to test how a repeated name is handled.
        writeFile("ini/gamescene/box.xml",
                  "<boxmenu type=\"menu\" name=\"boxmenu\" pos=\"0x0\"><boxitems>"
                  "<item name=\"mine\" consumable=\"yes\"/><item name=\"bomb\"/>"
                  "<item name=\"ice\" consumable=\"yes\"/><item name=\"mine\" consumable=\"no\"/></boxitems>"
                  "<paramcollection><autoclose value=\"" +
                      std::string(autoclose ? "yes" : "no") + "\"/></paramcollection><children>" +
                      itemButton("mine", kMineAt, kMineDuration, true) +
                      itemButton("bomb", kBombAt, kBombDuration, false) +
                      itemButton("ice", kIceAt, kIceDuration, true) + "<node type=\"menuitem\" name=\"tab\" imageN=\"" +
                      normal + "\" callback=\"open\" pos=\"" + std::to_string(int(kTabAt.x)) + "x" +
                      std::to_string(int(kTabAt.y)) + "\"/></children></boxmenu>");
        IntrusivePtr<BoxMenu> box = BoxMenu::create("ini/gamescene/box.xml");
        EXPECT_TRUE(box);
        // The handler stores into the fixture's list, which outlives a single box; a test that
        // makes several boxes has to clear it between them.
        box->itemRequest().add(1, [this](BoxMenu*, const std::string& name, const Vec2& point) {
            requests.push_back({name, point});
        });
        scene->addChild(box.get());
        return box;
    }

    // A box whose first wave has started, open and past its closing pause, every button ready.
    IntrusivePtr<BoxMenu> readyBox(bool autoclose = false) {
        IntrusivePtr<BoxMenu> box = createBox(autoclose);
        advance(0.1f);
        // Two activations are needed: the first starts a switched-off button such as the bomb
        // refilling, and the second makes that refilling button ready without waiting out its 4
        // seconds.
        box->activate();
        advance(0.1f);
        box->activate();
        box->openPanel();
        // Longer than the half second after closing in which the box ignores touches, so the next
        // tap counts.
        advance(0.6f);
        return box;
    }

    static int state(BoxMenu& box, const std::string& item) { return box.getButton(item)->stateId(); }
    static std::string count(BoxMenu& box, const std::string& item) {
        auto* label = dynamic_cast<Text*>(box.getChildByPath(item + "/count"));
        // A missing label gives a text that no stock number can equal, so it is not mistaken for a
        // stock of "0".
        return label ? label->getString() : "<none>";
    }

    std::string normal, selected, ready, fill;
    std::vector<Request> requests;
};

TEST_F(BoxMenuTest, StartsClosedWithStocksShownAndOnlyInStockItemsRefilling) {
    UserData::shared().bonusitem_add("mine", 2);
    IntrusivePtr<BoxMenu> box = createBox();
    advance(0.1f);
    EXPECT_EQ(box->stateId(), BoxMenu::kClose);
    EXPECT_EQ(box->getItems().size(), 3u);
    // A repeated name keeps its first entry.
    EXPECT_TRUE(box->getItems().at("mine").consumable);
    EXPECT_FALSE(box->getItems().at("bomb").consumable);
    EXPECT_EQ(count(*box, "mine"), "2");
    EXPECT_EQ(count(*box, "ice"), "0");
    EXPECT_EQ(state(*box, "mine"), MenuItemCooldown::kFilling);
    // The bomb needs no stock, yet it stays switched off until the first activate(); the ice is
    // off because its stock is empty.
    EXPECT_EQ(state(*box, "bomb"), MenuItemCooldown::kDisabled);
    EXPECT_EQ(state(*box, "ice"), MenuItemCooldown::kDisabled);
    EXPECT_EQ(host.tutorialEvents, std::vector<std::string>{"boxmenu_did_close"});
}

// The stocks are the battle's accounts, as every other stored value the battle reads: the box
// counts and uses up the installed accounts' stock, and never the save's own.
TEST_F(BoxMenuTest, StocksComeFromTheBattleAccounts) {
    FakeAccounts accounts;
    accounts.bonusItems["mine"] = 3;
    // This stock goes to the save and not to the installed accounts, so the box has to show 0 for
    // the ice, and the 5 has to be untouched at the end.
    UserData::shared().bonusitem_add("ice", 5);
    BattleAccounts::install(&accounts);
    IntrusivePtr<BoxMenu> box = createBox();
    advance(0.1f);
    // Labels and active flags are read while the fake accounts are installed; they are uninstalled
    // before the comparisons, as they are local to this test.
    const std::string shown[] = {count(*box, "mine"), count(*box, "ice")};
    const bool active[] = {box->isItemActive("mine"), box->isItemActive("ice")};
    box->consume("mine");
    BattleAccounts::install(nullptr);
    EXPECT_EQ(shown[0], "3");
    EXPECT_EQ(shown[1], "0");
    EXPECT_TRUE(active[0]);
    EXPECT_FALSE(active[1]);
    EXPECT_EQ(accounts.bonusItems["mine"], 2);
    EXPECT_EQ(UserData::shared().bonusitem_count("ice"), 5);
}

TEST_F(BoxMenuTest, ActivateReadiesRefillingButtonsAndStartsSwitchedOffOnes) {
    UserData::shared().bonusitem_add("mine", 1);
    IntrusivePtr<BoxMenu> box = createBox();
    advance(0.1f);
    box->activate();
    advance(0.05f);
    EXPECT_EQ(state(*box, "mine"), MenuItemCooldown::kIdle);
    EXPECT_EQ(state(*box, "bomb"), MenuItemCooldown::kFilling);
    // About 0.05 s has passed since the refill began, so roughly 3.95 s remain, within the
    // tolerance of 0.06.
    EXPECT_NEAR(box->getButton("bomb")->getRemaining(), kBombDuration, 0.06f);
    // Out of stock: cannot be made ready.
    EXPECT_EQ(state(*box, "ice"), MenuItemCooldown::kDisabled);
}

TEST_F(BoxMenuTest, IgnoresTouchesForHalfASecondAfterItCloses) {
    IntrusivePtr<BoxMenu> box = readyBox();
    box->closePanel();
    EXPECT_EQ(box->stateId(), BoxMenu::kClose);
    struct Case {
        float wait;
        int stateAfterTap;
    };
    // The waits add up: the first tap comes 0.3 s after closing and is ignored, the second at 0.6
    // s and opens the box.
    const Case cases[] = {{0.3f, BoxMenu::kClose}, {0.3f, BoxMenu::kOpen}};
    for (const Case& c : cases) {
        advance(c.wait);
        input.tap(kTabAt);
        EXPECT_EQ(box->stateId(), c.stateAfterTap) << "after " << c.wait;
    }
}

TEST_F(BoxMenuTest, PickingAnotherItemKeepsWaitingAndPickingTheSameAgainPutsItBack) {
    UserData::shared().bonusitem_add("mine", 1);
    IntrusivePtr<BoxMenu> box = readyBox();
    input.tap(kMineAt);
    advance(0.05f);
    EXPECT_EQ(box->stateId(), BoxMenu::kWait);
    EXPECT_EQ(box->getSelectedItemName(), "mine");
    EXPECT_EQ(state(*box, "mine"), MenuItemCooldown::kSelected);
    EXPECT_EQ(box->getButton("mine")->getImageNormalPath(), selected);

    // Picking the bomb has to release the mine in the same step: it returns to idle with its ready
    // picture, while the box goes on waiting for a point on the map.
    input.tap(kBombAt);
    advance(0.05f);
    EXPECT_EQ(box->stateId(), BoxMenu::kWait);
    EXPECT_EQ(box->getSelectedItemName(), "bomb");
    EXPECT_EQ(state(*box, "mine"), MenuItemCooldown::kIdle);
    EXPECT_EQ(box->getButton("mine")->getImageNormalPath(), ready);
    EXPECT_EQ(state(*box, "bomb"), MenuItemCooldown::kSelected);

    input.tap(kBombAt);
    advance(0.05f);
    EXPECT_EQ(box->stateId(), BoxMenu::kOpen);
    EXPECT_EQ(box->getSelectedItemName(), "");
    EXPECT_EQ(box->getSelectedButton(), nullptr);
    EXPECT_EQ(state(*box, "bomb"), MenuItemCooldown::kIdle);
    EXPECT_TRUE(requests.empty());
}

TEST_F(BoxMenuTest, ATapOnTheMapRequestsThePickedItemInMapSpace) {
    struct Case {
        bool autoclose;
        int stateAfter;
    };
    const Case cases[] = {{false, BoxMenu::kOpen}, {true, BoxMenu::kClose}};
    for (const Case& c : cases) {
        requests.clear();
        host.tutorialEvents.clear();
        IntrusivePtr<BoxMenu> box = readyBox(c.autoclose);
        input.tap(kBombAt);
        input.tap(kMapPoint);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].name, "bomb");
        EXPECT_EQ(requests[0].point, kMapPoint + kMapShift);
        EXPECT_EQ(box->stateId(), c.stateAfter) << "autoclose " << c.autoclose;
        // The last event is compared, so when autoclose shuts the box, nothing may be announced
        // after the item's event.
        EXPECT_EQ(host.tutorialEvents.back(), "boxmenu_item_did_created");
        advance(0.05f);
        EXPECT_EQ(state(*box, "bomb"), MenuItemCooldown::kIdle);
        // Takes this box off the scene before the next case adds another with buttons at the same
        // points.
        box->removeFromParent();
    }
}

TEST_F(BoxMenuTest, NothingIsRequestedBeforeTheFirstWaveOrWithNoItemPicked) {
    IntrusivePtr<BoxMenu> box = readyBox();
    input.tap(kMapPoint);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(box->stateId(), BoxMenu::kOpen);

    // Picking an item still works before the game has started; the map tap is what has no effect,
    // so the box stays waiting with the bomb picked.
    host.gameStarted = false;
    input.tap(kBombAt);
    input.tap(kMapPoint);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(box->stateId(), BoxMenu::kWait);
}

TEST_F(BoxMenuTest, WithAutocloseATapOutsideTheOpenBoxClosesIt) {
    for (bool autoclose : {false, true}) {
        IntrusivePtr<BoxMenu> box = readyBox(autoclose);
        input.tap(kMapPoint);
        EXPECT_EQ(box->stateId(), autoclose ? BoxMenu::kClose : BoxMenu::kOpen);
        box->removeFromParent();
    }
}

TEST_F(BoxMenuTest, PlacedItemsUseUpTheStockAndRestartTheCooldowns) {
    UserData::shared().bonusitem_add("mine", 2);
    UserData::shared().bonusitem_add("ice", 1);
    IntrusivePtr<BoxMenu> box = readyBox();
    // The ice has been refilling for a while when the mine is used.
    box->getButton("ice")->run();
    // Leaves about 4 of the ice's 6 seconds, so a later reading close to 6 proves that its refill
    // began again.
    advance(2.0f);
    ASSERT_EQ(state(*box, "ice"), MenuItemCooldown::kFilling);

    struct Case {
        const char* shownStock;
        int mineState;
    };
    // From a stock of 2, the first use leaves 1 and the mine refills; the second leaves 0 and
    // switches it off.
    const Case cases[] = {{"1", MenuItemCooldown::kFilling}, {"0", MenuItemCooldown::kDisabled}};
    for (const Case& c : cases) {
        box->itemWasCreated("mine");
        // The short step also separates the two passes: without a second restart the ice would be
        // at about 5.9 s, outside the tolerance of 0.06 around 6.
        advance(0.05f);
        EXPECT_EQ(count(*box, "mine"), c.shownStock);
        EXPECT_EQ(UserData::shared().bonusitem_count("mine"), std::stoi(c.shownStock));
        EXPECT_EQ(state(*box, "mine"), c.mineState);
        // Every in-stock consumable that was refilling starts its refill again.
        EXPECT_NEAR(box->getButton("ice")->getRemaining(), kIceDuration, 0.06f);
    }
    EXPECT_FALSE(box->isItemActive("mine"));
    EXPECT_TRUE(box->isItemActive("bomb"));
    // A further use with an empty stock has to leave it at 0 and not take it below.
    box->itemWasCreated("mine");
    EXPECT_EQ(UserData::shared().bonusitem_count("mine"), 0);

    // Stock bought in the shop switches the item back on at the next stock display.
    UserData::shared().bonusitem_add("mine", 3);
    box->displayCountItems();
    advance(0.05f);
    EXPECT_EQ(count(*box, "mine"), "3");
    EXPECT_EQ(state(*box, "mine"), MenuItemCooldown::kFilling);
    // The refill starts from the full 10 seconds, not from where an earlier one stood.
    EXPECT_NEAR(box->getButton("mine")->getRemaining(), kMineDuration, 0.06f);

    // An item with no stock to use up restarts its cooldown after each use.
    box->itemWasCreated("bomb");
    advance(0.05f);
    EXPECT_EQ(state(*box, "bomb"), MenuItemCooldown::kFilling);
}

}  // namespace
