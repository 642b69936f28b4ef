/*
 * Drives the garage scene through the director offscreen and checks what its nodes show and what
 * its callbacks do to the gems, the stored tower levels and the running scene. SetUp builds the
 * scene, the tests find nodes by slash-separated paths below the garage layer, and press() runs
 * callbacks by their description strings. The gem count lives in the shared ScoreCounter, so tests
 * that depend on it set it first and read it back after each step. A scene change requested from
 * the director is applied with applyPendingScene before the running scene is checked.
 */
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ScreenWindow.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Label.h"
#include "framework/events/EventScene.h"
#include "framework/nodes/NodePath.h"
#include "framework/resources/ImageManager.h"
#include "framework/resources/Language.h"
#include "framework/widgets/DialogConfirm.h"
#include "framework/widgets/mlMenuItem.h"
#include "gear/Garage.h"
#include "gear/GarageLayer.h"
#include "gear/GarageScene.h"
#include "gear/GarageSlotButton.h"
#include "gear/GearTypes.h"
#include "tests/gear/GearFixture.h"

namespace {

// The game's own garage on the widest screen (1366 x 768) drawn offscreen, over the game's database.
// With BRAKMOOR_GEAR_SCREENS=DIR set, each picture is written as DIR/<name>.png.
class GarageScreenTest : public GearFixture {
protected:
    static constexpr int kWidth = 1366, kHeight = 768;

    void SetUp() override {
        GearFixture::SetUp();
        // Has to follow the base SetUp, which points the resource roots at the test's own folder,
        // and come before the atlases and the scene, which are read from the game's roots.
        useGameData();
        // The garage is opened from the map, so it has the atlases the title loads and no others.
        for (const char* atlas : {"game", "campaign", "images", "inv", "uniticons"})
            ImageManager::shared().load_plist(std::string("atlases/") + atlas + ".plist", atlas);
        ASSERT_TRUE(m_window.open(kWidth, kHeight));
        bookGearTypes();
        scene = GarageScene::create();
        ASSERT_TRUE(scene);
        engine::Director::getInstance().runWithScene(scene.get());
        engine::Director::getInstance().applyPendingScene();
        garage = dynamic_cast<GarageLayer*>(scene->getMainLayer());
        // A failed ASSERT in SetUp makes gtest skip the test body, so the tests use garage without
        // checking it for null.
        ASSERT_TRUE(garage);
    }
    void TearDown() override {
        garage = nullptr;
        scene.reset();
        GearFixture::TearDown();
    }

    std::string text(const std::string& path) const {
        auto* label = dynamic_cast<engine::Label*>(getNodeByPath(garage, path));
        return label ? label->getString() : "<none>";
    }
    // A path that leads to no menu item also reads as disabled.
    bool enabled(const std::string& path) const {
        auto* item = dynamic_cast<mlMenuItem*>(getNodeByPath(garage, path));
        return item && item->isEnabled();
    }
    // Calls the callback directly, past the menu item and its enabled state, so a disabled
    // button's action can be tried too. The ASSERT leaves only this helper: after a missing
    // callback the failure is recorded and the calling test goes on.
    void press(const std::string& description) {
        NodeCallback callback = garage->get_callback_by_description(description);
        ASSERT_TRUE(callback) << description;
        callback(nullptr);
    }
    void picture(const std::string& name) {
        // Thirty ticks of 1/60 s let half a second of scene time pass before the picture is taken.
        for (int i = 0; i < 30; ++i) engine::Director::getInstance().tick(1.f / 60);
        m_window.picture(name, "BRAKMOOR_GEAR_SCREENS");
    }

    IntrusivePtr<SmartScene> scene;
    // Not counted: it points at the main layer of scene and is valid only while the scene keeps
    // that layer, so TearDown clears it first.
    GarageLayer* garage = nullptr;

private:
    engine::test::ScreenWindow m_window;
};

}  // namespace

TEST_F(GarageScreenTest, TrainBuysTheSelectedNextLevelAndNothingElse) {
    // 120 gems pay for level 1 at 50 but then leave 70, too few for level 2 at 100, so one
    // starting sum covers both the purchase and the refusal.
    ScoreCounter::shared().setMoney(ScoreCounter::kGems, 120, true);
    EXPECT_EQ(text("slot1/upg1/cost/value"), "@50");
    EXPECT_FALSE(enabled("desc/menu/train"));
    // Without a selection, with a bad slot or level, "train" takes nothing.
    for (const char* bad : {"train", "upgrade:1,slot:9", "upgrade:7,slot:1", "upgrade:x,slot:1", "upgrade:1"}) {
        press(bad);
        press("train");
        EXPECT_EQ(gems(), 120) << bad;
    }
    // Level 2 can be selected to read its description while level 1 is not bought, but it cannot
    // be trained. 120 gems would cover its 100, so it is the order of levels that stops it.
    press("upgrade:2,slot:1");
    EXPECT_EQ(text("desc/name"), "Cannon: Level 2");
    EXPECT_FALSE(enabled("desc/menu/train"));
    press("train");
    EXPECT_EQ(gems(), 120);

    press("upgrade:1,slot:1");
    EXPECT_TRUE(enabled("desc/menu/train"));
    // The mark needs both the next level in order and enough gems: here level 2 fails on the
    // order, and after the purchase below it fails on the gems.
    EXPECT_TRUE(getNodeByPath(garage, "slot1/upg1/mark")->isVisible());
    EXPECT_FALSE(getNodeByPath(garage, "slot1/upg2/mark")->isVisible());
    EXPECT_EQ(text("desc/cost"), "@50");
    picture("garage");
    press("train");
    EXPECT_EQ(gems(), 70);
    EXPECT_EQ(Garage::level("cannon"), 1);
    // Buying moves the selection on to the following level without another press.
    EXPECT_EQ(garage->selectedLevel(), 2);
    EXPECT_FALSE(enabled("slot1/upg1"));
    EXPECT_FALSE(getNodeByPath(garage, "slot1/upg2/mark")->isVisible()) << "100 gems, 70 kept";
    EXPECT_EQ(text("score/value"), "@70");

    // A bought level cannot be bought again; the next one costs more than the gems: the store.
    press("upgrade:1,slot:1");
    press("train");
    EXPECT_EQ(gems(), 70);
    EXPECT_EQ(Garage::level("cannon"), 1);
    press("upgrade:2,slot:1");
    press("train");
    EXPECT_EQ(gems(), 70);
    EXPECT_TRUE(scene->getChildren().size() > 1u) << "the store's dialog";
}

// Sprites without their picture: a frame of an atlas the map does not load, or a missing image.
void collectBlankSprites(engine::Node& node, const std::string& path, std::vector<std::string>& blank) {
    // A node that is no sprite is not reported itself, but its children are still visited.
    auto* sprite = dynamic_cast<engine::Sprite*>(&node);
    if (sprite && !sprite->getTexture()) blank.push_back(path);
    // Names are joined on the way down, so a blank portrait is reported as, for example,
    // "garage/slot1/icon".
    for (engine::Node* child : node.getChildren()) collectBlankSprites(*child, path + "/" + child->getName(), blank);
}

TEST_F(GarageScreenTest, EveryLineShowsItsPortraitOverTheWorkshop) {
    std::vector<std::string> blank;
    collectBlankSprites(*garage, "garage", blank);
    EXPECT_TRUE(blank.empty()) << ::testing::PrintToString(blank);
    for (int slot = 0; slot < 7; ++slot) {
        auto* icon = dynamic_cast<engine::Sprite*>(getNodeByPath(garage, "slot" + std::to_string(slot) + "/icon"));
        ASSERT_TRUE(icon) << slot;
        EXPECT_EQ(icon->getTextureRect().size.width, 96) << "slot " << slot << ": a portrait of the uniticons atlas";
    }
    auto* backdrop = dynamic_cast<engine::Sprite*>(getNodeByPath(garage, "backdrop"));
    ASSERT_TRUE(backdrop);
    EXPECT_GE(backdrop->getTextureRect().size.width, kWidth) << "the workshop fills the widest screen";
}

// The inventory is pushed over the garage: its close comes back to this garage.
TEST_F(GarageScreenTest, TheInventoryButtonPushesTheInventoryOverTheGarage) {
    IntrusivePtr<engine::Scene> inventory = engine::Scene::create();
    // The hook answers only to "inventory"; a request for another name gets null, and the running
    // scene would then not match below.
    EventScene::GetScene = [&inventory](const std::string& name) { return name == "inventory" ? inventory : nullptr; };
    auto* button = dynamic_cast<mlMenuItem*>(getNodeByPath(garage, "exit/inventory"));
    ASSERT_TRUE(button);
    button->activate();
    engine::Director& director = engine::Director::getInstance();
    director.applyPendingScene();
    EXPECT_EQ(director.getRunningScene(), inventory.get());
    director.popScene();
    director.applyPendingScene();
    // Compares pointers, so a newly created garage would not pass: the one left under the
    // inventory has to come back.
    EXPECT_EQ(director.getRunningScene(), scene.get());
}

// Leaving asks the hook for the scene named "map", and the director must end up running exactly
// the object the hook returned.
TEST_F(GarageScreenTest, LeavingOpensTheMap) {
    IntrusivePtr<engine::Scene> map = engine::Scene::create();
    EventScene::GetScene = [&map](const std::string& name) { return name == "map" ? map : nullptr; };
    garage->disappearance(false);
    engine::Director::getInstance().applyPendingScene();
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), map.get());
}

TEST_F(GarageScreenTest, BadgesFollowTheGemsAndIgnoreBadNames) {
    ScoreCounter::shared().setMoney(ScoreCounter::kGems, 40, true);
    // The level-1 button of the cannon, under a slot of the garage and under a bad one.
    auto slotButton = [](const std::string& parentName, const std::string& name) {
        IntrusivePtr<engine::Node> parent = engine::Node::create();
        parent->setName(parentName);
        IntrusivePtr<GarageSlotButton> button = GarageSlotButton::create();
        button->setName(name);
        // Tells the button which child is its badge; the path is relative to the button and
        // matches the name given to the node below.
        button->getParamCollection().parse("path_to_notification:mark");
        IntrusivePtr<engine::Node> mark = engine::Node::create();
        mark->setName("mark");
        button->addChild(mark.get());
        parent->addChild(button.get());
        return std::pair{parent, button};
    };
    auto [cannon, cannonButton] = slotButton("slot1", "upg1");
    auto [bad, badButton] = slotButton("slot99999", "upg1");
    auto [shortName, shortButton] = slotButton("sl", "u");
    scene->addChild(cannon.get());
    scene->addChild(bad.get());
    scene->addChild(shortName.get());
    EXPECT_FALSE(cannonButton->getChildByName("mark")->isVisible());
    EXPECT_FALSE(badButton->getChildByName("mark")->isVisible());
    // Exactly the price of 50 is enough, and the change of gems alone updates the badge: nothing
    // here asks the button to refresh. The button under slot99999 stays unmarked with the same
    // gems.
    ScoreCounter::shared().setMoney(ScoreCounter::kGems, 50, true);
    EXPECT_TRUE(cannonButton->getChildByName("mark")->isVisible());
    EXPECT_FALSE(badButton->getChildByName("mark")->isVisible());
    EXPECT_FALSE(shortButton->getChildByName("mark")->isVisible());
    // A parent name too short to hold a slot number gives no index rather than slot 0.
    EXPECT_FALSE(shortButton->getSlotIndex());

    // Only one "%d" makes a format; anything else shows the plain count.
    EXPECT_EQ(NotificationButton::formatCount("x%d", 7), "x7");
    // These formats would make a printf-style call read arguments that do not match the one int,
    // or, with "%n", write through one.
    for (const char* format : {"", "%s", "%d%d", "%n", "%x"}) EXPECT_EQ(NotificationButton::formatCount(format, 7), "7") << format;
}
