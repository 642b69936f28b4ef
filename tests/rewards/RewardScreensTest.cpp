/*
 * Drives the chest collection, the chest window, the roulette and the dropped icon from the game's
 * own layouts and data. A case loads a layer, pushes it on the running scene and presses its
 * buttons through their callback descriptions. It then checks the model singletons, the gems and
 * the visible nodes. Video answers come from the fixture's recording services when a case asks for
 * them, and the wall clock moves only when a case changes now, apart from the frames that run
 * animations.
 */
#include <cstdlib>
#include <memory>

#include "tests/support/ScreenWindow.h"
#include "battle/ScoreCounter.h"
#include "battle_ui/Scroller.h"
#include "engine/scene/Layer.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/NodePath.h"
#include "framework/nodes/SmartScene.h"
#include "framework/resources/ImageManager.h"
#include "framework/resources/Language.h"
#include "framework/widgets/DialogConfirm.h"
#include "rewards/ChestIconDrop.h"
#include "rewards/ChestLayer.h"
#include "rewards/ChestModel.h"
#include "rewards/ChestOpeningLayer.h"
#include "rewards/ChestsCollectionLayer.h"
#include "rewards/RouletteLayer.h"
#include "storage/UserData.h"
#include "tests/rewards/RewardsFixture.h"

namespace {

// The game's own reward screens on a 1024 x 768 screen drawn offscreen. With
// BRAKMOOR_REWARD_SCREENS=DIR set, each picture a case takes is written there as DIR/<name>.png.
class RewardScreensTest : public RewardsFixture {
protected:
    static constexpr int kWidth = 1024, kHeight = 768;

    // BRAKMOOR_REWARD_LANGUAGE picks the texts of the pictures (en, ru, de); English without it.
    static std::string language() {
        // A variable that is set but empty counts as not set.
        const char* code = std::getenv("BRAKMOOR_REWARD_LANGUAGE");
        return code && *code ? code : "en";
    }

    void SetUp() override {
        RewardsFixture::SetUp();
        engine::FileUtils::getInstance().setResourceRoots({BRAKMOOR_DATA_DIR, BRAKMOOR_CONTENT_DIR});
        // What the game has loaded before any reward screen opens: its texts and its atlas.
        Language::shared().set(language());
        ImageManager::shared().load_plist("atlases/game.plist", "game");
        ASSERT_TRUE(m_window.open(kWidth, kHeight));
        // The pending scene is applied at once, so the test body starts with this scene already
        // running.
        scene = SmartScene::create(engine::Layer::create().get());
        engine::Director::getInstance().runWithScene(scene.get());
        engine::Director::getInstance().applyPendingScene();
    }
    void TearDown() override {
        // The scene is declared before m_window, so without this reset the window would be
        // destroyed first and the scene's last reference here would outlive it.
        scene.reset();
        RewardsFixture::TearDown();
    }

    // Slot 0 open (royal), 1 opening (silver, an hour left), 2 closed (wooden), 3 empty.
    void fillSlots() {
        // The order matters, because only one chest opens for free at a time. The 14400 seconds
        // let the royal chest finish, and only then can the silver one start. The closing frame
        // lets the model's frame clock notice the opened chest.
        ChestModel& model = ChestModel::shared();
        model.addChect(2);
        model.run(0);
        now += 14400;
        model.addChect(1);
        model.run(1);
        model.addChect(0);
        frame();
    }
    template <class T>
    IntrusivePtr<T> load(const std::string& path) {
        // A failed load is recorded and null is returned, since an ASSERT cannot be used in a
        // function that returns a value. A caller that goes on to use the layer has to check it.
        IntrusivePtr<T> layer = xmlLoader::load_node<T>(path);
        EXPECT_TRUE(layer) << path;
        return layer;
    }
    static bool visible(engine::Node* root, const std::string& path) {
        // A path that finds nothing reads as not visible, so a false result does not tell a hidden
        // node from an absent one.
        engine::Node* node = getNodeByPath(root, path);
        return node && node->isVisible();
    }
    static void press(engine::Node* root, const std::string& description) {
        // The root must be a NodeExt. The part after the colon, as in "reward:0", belongs to the
        // description. Even a description the layer ignores must yield a callback, and the ASSERT
        // leaves this helper only, not the calling test.
        NodeCallback callback = dynamic_cast<NodeExt*>(root)->get_callback_by_description(description);
        ASSERT_TRUE(callback) << description;
        callback(nullptr);
    }
    // Half a second of frames (the windows' animations end), then draws the running scene and
    // writes it when pictures are asked for.
    void picture(const std::string& name) {
        for (int i = 0; i < 30; ++i) frame();
        EXPECT_EQ(m_window.picture(name, "BRAKMOOR_REWARD_SCREENS").width, kWidth);
    }
    static int gems() { return ScoreCounter::shared().getMoney(ScoreCounter::kGems); }
    // The topmost layer of that class on the scene.
    template <class T>
    T* top() const {
        // Children are walked from last to first, so the layer added last is found first. The
        // pointer returned owns nothing; a case that may close the layer needs its own reference.
        for (auto it = scene->getChildren().rbegin(); it != scene->getChildren().rend(); ++it) {
            if (auto* layer = dynamic_cast<T*>(*it)) return layer;
        }
        return nullptr;
    }

    IntrusivePtr<SmartScene> scene;

private:
    engine::test::ScreenWindow m_window;
};

}  // namespace

TEST_F(RewardScreensTest, TheCollectionShowsTheFourSlotsInTheirFourStates) {
    fillSlots();
    IntrusivePtr<ChestsCollectionLayer> collection = load<ChestsCollectionLayer>(ChestsCollectionLayer::kPath);
    ASSERT_TRUE(collection);
    scene->pushLayer(collection.get(), true);
    EXPECT_TRUE(visible(collection, "chests/0/state_open"));
    EXPECT_TRUE(visible(collection, "chests/1/state_opening"));
    EXPECT_TRUE(visible(collection, "chests/2/state_closed"));
    EXPECT_TRUE(visible(collection, "chests/3/state_empty"));
    EXPECT_FALSE(visible(collection, "chests/3/state_closed"));
    EXPECT_TRUE(visible(collection, "menu_video"));
    picture("chests_collection");
    // Each line logged while the collection loaded and was drawn becomes a failure with its own
    // text.
    for (const std::string& line : logLines) ADD_FAILURE() << line;
}

TEST_F(RewardScreensTest, OnlyAnOpenChestIsCollectedForFreeAndTextsOutOfRangeDoNothing) {
    fillSlots();
    IntrusivePtr<ChestsCollectionLayer> collection = load<ChestsCollectionLayer>(ChestsCollectionLayer::kPath);
    scene->pushLayer(collection.get(), true);
    // Slot 1 is still opening, 2 is closed and 3 is empty; the other numbers are out of range, and
    // the last forms have no number to read. None may empty a slot, so slot 3 stays the only free
    // one.
    for (const char* description : {"reward:1", "reward:2", "reward:3", "reward:9", "reward:-1", "reward:", "open:7", "open:x"})
        press(collection, description);
    EXPECT_EQ(ChestModel::shared().freeSlots(), 1);
    press(collection, "reward:0");
    EXPECT_EQ(ChestModel::shared().freeSlots(), 2);
    // The royal chest's gems are the player's before the presentation shows anything.
    EXPECT_EQ(gems(), 25);
    picture("chest_rewards_start");
}

TEST_F(RewardScreensTest, TheChestWindowOpensForFreeForGemsAndFasterForAVideo) {
    fillSlots();
    IntrusivePtr<ChestsCollectionLayer> collection = load<ChestsCollectionLayer>(ChestsCollectionLayer::kPath);
    scene->pushLayer(collection.get(), true);
    press(collection, "open:1");
    auto* window = top<ChestLayer>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getSlot(), 1);
    EXPECT_TRUE(visible(window, "state_opening"));
    EXPECT_TRUE(visible(window, "menu_video/2"));
    picture("chest_window_opening");
    // The offers are numbered 0 to 2. Any other index must stop before a video is requested.
    for (const char* description : {"show_video:3", "show_video:-1", "offer_video:9"}) press(window, description);
    EXPECT_TRUE(services.places.empty());
    press(window, "show_video:0");
    ASSERT_EQ(services.places, std::vector<std::string>{"chest_collectionofferIndex"});
    services.finishVideos(true, 1);
    // Slot 1 had an hour left, and the reduction of offer 0 covers all of it.
    EXPECT_EQ(ChestModel::shared().remaining(1), 0);
    EXPECT_FALSE(visible(window, "menu_video/1"));

    // An open chest takes the free way at "open_instant": no gems change hands.
    ScoreCounter::shared().addMoney(ScoreCounter::kGems, 10, true);
    frame();
    press(window, "open_instant");
    // The 8 gems are the chest's own content. The paid way costs one gem even at 0 seconds, which
    // would have left 17 instead of 18.
    EXPECT_EQ(gems(), 10 + 8);
    EXPECT_TRUE(ChestModel::shared().getCollection()[1].isEmpty());
}

TEST_F(RewardScreensTest, PayingOpensAClosedChestAtOnceAndAnEmptySlotChargesNothing) {
    fillSlots();
    ScoreCounter::shared().addMoney(ScoreCounter::kGems, 100, true);
    IntrusivePtr<ChestsCollectionLayer> collection = load<ChestsCollectionLayer>(ChestsCollectionLayer::kPath);
    scene->pushLayer(collection.get(), true);
    press(collection, "open:2");
    // A counted reference keeps the window alive through the presses below, even if one of them
    // takes it off the scene.
    IntrusivePtr<ChestLayer> window(top<ChestLayer>());
    ASSERT_TRUE(window);
    // Another chest is opening, so the closed one can only be paid for: 900 s cost 46 gems.
    EXPECT_TRUE(visible(window, "state_closed/open_pay"));
    EXPECT_FALSE(visible(window, "state_closed/open_free"));
    picture("chest_window_closed");
    // The free way must leave a closed chest in its slot.
    press(window, "reward");
    EXPECT_FALSE(ChestModel::shared().getCollection()[2].isEmpty());
    press(window, "open_instant");
    // The price is 900 / 20 + 1 = 46 gems and the chest itself holds 3, so 57 remain.
    EXPECT_EQ(gems(), 100 - 46 + 3);
    EXPECT_TRUE(ChestModel::shared().getCollection()[2].isEmpty());
    auto* presentation = top<ChestOpeningLayer>();
    ASSERT_TRUE(presentation);
    EXPECT_EQ(presentation->rewardsLeft(), 3u);
    presentation->tap();  // too soon
    EXPECT_EQ(presentation->rewardsLeft(), 3u);
    // A tap counts only after a short delay. One second of director time is enough for it, and the
    // next tap takes the count from 3 to 2.
    engine::Director::getInstance().tick(1.f);
    presentation->tap();
    EXPECT_EQ(presentation->rewardsLeft(), 2u);
    picture("chest_rewards");

    // The emptied slot: the window's buttons change nothing.
    IntrusivePtr<ChestLayer> empty = load<ChestLayer>(ChestsCollectionLayer::kWindowPath);
    // Slot 3 has been empty since fillSlots. With slot 2, emptied above, it makes the two free
    // slots counted at the end.
    empty->setSlot(3);
    const int before = gems();
    press(empty, "open_instant");
    press(empty, "open");
    EXPECT_EQ(gems(), before);
    EXPECT_EQ(ChestModel::shared().freeSlots(), 2);
}

TEST_F(RewardScreensTest, ClosedWindowsHearNothingMoreFromTheSlots) {
    fillSlots();
    {
        // The inner block limits the test's own references, so once the layers leave the scene
        // nothing here keeps them alive during the checks that follow.
        IntrusivePtr<ChestsCollectionLayer> collection = load<ChestsCollectionLayer>(ChestsCollectionLayer::kPath);
        IntrusivePtr<ChestLayer> window = load<ChestLayer>(ChestsCollectionLayer::kWindowPath);
        window->setSlot(1);
        scene->pushLayer(collection.get(), true);
        scene->pushLayer(window.get(), true);
        // Both presses leave a video request waiting. Closing the windows must withdraw them,
        // which is why services.pending has to be empty below.
        press(collection, "video");
        press(window, "show_video:1");
        window->removeFromParent();
        collection->removeFromParent();
    }
    // Both windows are gone: the frame clock, a new chest and late video results reach no one.
    EXPECT_EQ(ChestModel::shared().changed.size(), 0u);
    EXPECT_EQ(ChestModel::shared().ticking.size(), 0u);
    EXPECT_TRUE(services.pending.empty());
    frame();
    now += 10;
    frame();
    // Slot 3 is already empty, and the new chest goes into it as the first free slot. No check
    // follows: the changes only have to run through without calling a destroyed window.
    ChestModel::shared().removeChect(3);
    ChestModel::shared().addChect(0);
}

TEST_F(RewardScreensTest, TheWheelSpinsWaitsAndIsSkippedForGems) {
    IntrusivePtr<RouletteLayer> wheel = load<RouletteLayer>("ini/layers/roulette/roulette.xml");
    ASSERT_TRUE(wheel);
    scene->pushLayer(wheel.get(), true);
    EXPECT_EQ(wheel->wheel().sectorCount(), 8);
    EXPECT_EQ(wheel->wheel().state(), RouletteWheel::kIdle);
    picture("roulette_idle");
    press(wheel, "spin");
    EXPECT_EQ(wheel->wheel().state(), RouletteWheel::kSpinning);
    // The back key is turned off for as long as the wheel spins.
    EXPECT_FALSE(wheel->getDispatchKeyBack());
    picture("roulette_spinning");
    // The bound of 600 frames of 1/30 second, 20 seconds in all, ends the loop if the wheel never
    // stops. The state check after it then fails.
    for (int i = 0; i < 600 && wheel->wheel().state() == RouletteWheel::kSpinning; ++i) frame(1.f / 30);
    EXPECT_EQ(wheel->wheel().state(), RouletteWheel::kWaiting);
    EXPECT_TRUE(visible(wheel, "menu/again"));
    // The frames do not move now, so the full wait is still left when the wheel has stopped.
    EXPECT_EQ(RouletteLayer::getTimeLeft(), RouletteWheel::kWait);
    picture("roulette_prize");
    ScoreCounter::shared().addMoney(ScoreCounter::kGems, 100, true);
    // Read after the prize and the added gems, so the difference below is the price of skipping
    // alone, whatever the wheel gave.
    const int before = gems();
    press(wheel, "again");
    EXPECT_EQ(gems(), before - 20);
    EXPECT_EQ(wheel->wheel().state(), RouletteWheel::kIdle);
}

TEST_F(RewardScreensTest, LeavingTheWheelMidSpinStillGrantsTheSector) {
    IntrusivePtr<RouletteLayer> wheel = load<RouletteLayer>("ini/layers/roulette/roulette.xml");
    scene->pushLayer(wheel.get(), true);
    press(wheel, "spin");
    frame(0.5f);
    // The layout's close button works while the back key is off.
    wheel->removeFromParent();
    // The test's pointer keeps the layer alive after its removal, so the wheel can still be asked.
    // It has gone straight from spinning to waiting, with a sector chosen and the full wait
    // running.
    EXPECT_EQ(wheel->wheel().state(), RouletteWheel::kWaiting);
    EXPECT_GE(wheel->wheel().lastSector(), 0);
    EXPECT_EQ(RouletteLayer::getTimeLeft(), RouletteWheel::kWait);
}

TEST_F(RewardScreensTest, ADroppedChestShowsOnTheMapAndFliesAway) {
    IntrusivePtr<Scroller> map = Scroller::create();
    scene->getMainLayer()->addChild(map.get());
    ChestIconDrop drop;
    // This clock value fixes the draw at rarity 2 for levels 3 to 9, and the kill below is at
    // level 4.
    now = 1767225600;
    IntrusivePtr<engine::Node> icon = drop.dropChest({4, {600, 400}, {kWidth, kHeight}, *map});
    ASSERT_TRUE(icon);
    EXPECT_EQ(ChestModel::shared().getCollection()[0].rarity, 2);
    picture("chest_icon");
    EXPECT_EQ(logged("missing"), 0);
    // It jumps to its point and leaves after a few seconds; the chest stays in its slot.
    for (int i = 0; i < 60 * 7; ++i) frame();
    EXPECT_EQ(icon->getParent(), nullptr);
    EXPECT_EQ(ChestModel::shared().freeSlots(), 3);
}

TEST_F(RewardScreensTest, TheFirstReRollExplainsItselfThenAVideoDrawsBetterSectors) {
    IntrusivePtr<RouletteLayer> wheel = load<RouletteLayer>("ini/layers/roulette/roulette.xml");
    scene->pushLayer(wheel.get(), true);
    // Moves the clock off the moment the sectors were first drawn, so the new generation time can
    // be told from the old one.
    now += 60;
    press(wheel, "refresh");
    auto* dialog = top<DialogConfirm>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getName(), "roulette_refresh");
    picture("roulette_refresh_dialog");
    press(dialog, "ok");
    // The default given here is true, so the check passes only if the dialog's "ok" really stored
    // false.
    EXPECT_FALSE(UserData::shared().get<bool>(RouletteLayer::kFirstVideoKey, true));
    ASSERT_EQ(services.places, std::vector<std::string>{"roulete"});
    services.finishVideos(true, 1);
    EXPECT_EQ(UserData::shared().get<int64_t>("RouletteLayer_generation_time"), now);
    EXPECT_FALSE(UserData::shared().get<bool>("RouletteLayer_premium"));
    // From now on the video comes at once; a failed one changes nothing.
    now += 60;
    press(wheel, "refresh");
    EXPECT_EQ(services.places.size(), 2u);
    services.finishVideos(false);
    // The clock has moved on 60 seconds since the paid draw, so now - 60 is still the time of that
    // draw and the failed video has not replaced it.
    EXPECT_EQ(UserData::shared().get<int64_t>("RouletteLayer_generation_time"), now - 60);
}
