/*
 * Runs video offers on a live scene frame by frame and checks when they appear, leave and pay out.
 * The offers share one waiting clock, while each node brings its own currency, count and duration
 * as parameters. Time passes only through director frames, and videos end only when a test tells
 * the recorded services to finish them. An offer's parameters are parsed before onLoaded, and the
 * node joins the scene last.
 */
#include "battle/ScoreCounter.h"
#include "engine/scene/Scene.h"
#include "rewards/RewardVideoOfferClock.h"
#include "rewards/RewardVideoOfferNode.h"
#include "storage/UserData.h"
#include "tests/rewards/RewardsFixture.h"

namespace {

class RewardVideoOfferTest : public RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        UserData::shared().level_setCountPassed(1);
        // The scene is made the running one before a test adds an offer, so the offer's first
        // frame is the first one the test plays.
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene.get());
        engine::Director::getInstance().applyPendingScene();
    }
    void TearDown() override {
        scene.reset();
        RewardsFixture::TearDown();
    }
    // An offer of 10 seconds' wait and 5 seconds' stay, on the running scene.
    IntrusivePtr<RewardVideoOfferNode> offer(const char* score = "gems", const char* duration = "5") {
        IntrusivePtr<RewardVideoOfferNode> node = RewardVideoOfferNode::create();
        node->getParamCollection().parse(std::string("frequence:10,count:25,score:") + score + ",duration:" + duration);
        node->onLoaded();
        scene->addChild(node.get());
        return node;
    }
    static void run(float seconds, float dt = 0.25f) {
        // The bound is half a step short of the end, so rounding in the sum can't add or lose a
        // frame: 1 second at 0.004 gives 250 frames.
        for (float t = 0; t < seconds - dt / 2; t += dt) frame(dt);
    }
    static float waited() { return RewardVideoOfferClock::shared().waited(); }

    IntrusivePtr<engine::Scene> scene;
};

}  // namespace

TEST_F(RewardVideoOfferTest, AnOfferComesUpAfterItsWaitStaysItsDurationAndComesBack) {
    IntrusivePtr<RewardVideoOfferNode> node = offer();
    run(9.75f);
    EXPECT_FALSE(node->isShown());
    run(0.5f);
    EXPECT_TRUE(node->isShown());
    // The offer came up at 10 seconds and 0.25 of its stay is used, so this reaches 4.75 of the 5
    // seconds.
    run(4.5f);
    EXPECT_TRUE(node->isShown());
    run(0.75f);  // gone at 5 seconds; the wait has started again and stands at 0.5
    EXPECT_FALSE(node->isShown());
    // 0.5 + 9 = 9.5 is still short of the 10 seconds; the next second passes them.
    run(9.f);
    EXPECT_FALSE(node->isShown());
    run(1.f);
    EXPECT_TRUE(node->isShown());
}

TEST_F(RewardVideoOfferTest, TwoOffersOnOneScreenAdvanceTheTimerOnceAFrame) {
    IntrusivePtr<RewardVideoOfferNode> first = offer();
    IntrusivePtr<RewardVideoOfferNode> second = offer("gold");
    run(5.f);
    // If each node added the frame time itself, the clock would stand at 10 here.
    EXPECT_FLOAT_EQ(waited(), 5.f);
    run(5.25f);
    EXPECT_TRUE(first->isShown());
    EXPECT_TRUE(second->isShown());
    run(5.f);
    EXPECT_FALSE(first->isShown());
}

TEST_F(RewardVideoOfferTest, TheTimersRunInMemoryAtAnyFrameRateAndAreStoredOnExit) {
    IntrusivePtr<RewardVideoOfferNode> node = offer();
    // At 250 frames a second each step, written as "%.2f" and read back, would round to nothing.
    run(1.f, 0.004f);
    EXPECT_NEAR(waited(), 1.f, 0.01f);
    node->removeFromParent();
    EXPECT_EQ(UserData::shared().get_str("rwo_timer"), "1.00");
    // Drops the values held in memory, so the wait read next has to come from what the removal
    // stored.
    resetAllSingletons();
    EXPECT_NEAR(waited(), 1.f, 0.01f);
}

TEST_F(RewardVideoOfferTest, NoOfferWithoutDurationShortageOrVideo) {
    IntrusivePtr<RewardVideoOfferNode> endless = offer("gems", "0");
    IntrusivePtr<RewardVideoOfferNode> negative = offer("gold", "-5");
    // Twice the wait, so only the durations of 0 and -5 can keep these two hidden.
    run(20.f);
    EXPECT_FALSE(endless->isShown());
    EXPECT_FALSE(negative->isShown());
    endless->removeFromParent();
    negative->removeFromParent();

    ScoreCounter::shared().addMoney(ScoreCounter::kGems, 500, true);
    // The 20 seconds already waited still count, so these offers need no new wait. Only the
    // shortage, level and video conditions hold them back.
    IntrusivePtr<RewardVideoOfferNode> gems = offer("gems");
    IntrusivePtr<RewardVideoOfferNode> silver = offer("silver");
    run(1.f);
    EXPECT_FALSE(gems->isShown());   // 500 gems are enough
    EXPECT_FALSE(silver->isShown()); // before the third passed level
    UserData::shared().level_setCountPassed(3);
    services.videoAvailable = false;
    run(1.f);
    EXPECT_FALSE(silver->isShown());
    services.videoAvailable = true;
    run(0.25f);
    EXPECT_TRUE(silver->isShown());
}

TEST_F(RewardVideoOfferTest, AWatchedVideoGrantsOnceAndStartsTheWaitAgain) {
    IntrusivePtr<RewardVideoOfferNode> node = offer();
    node->showRewardVideo();
    EXPECT_TRUE(services.places.empty());  // an offer cooling down shows no video
    run(10.25f);
    ASSERT_TRUE(node->isShown());
    // A video that is not watched to its end must leave both the money and the clock as they were.
    const float before = waited();
    node->showRewardVideo();
    ASSERT_EQ(services.places, std::vector<std::string>{"reward_video_offer_gems"});
    services.finishVideos(false);
    EXPECT_EQ(ScoreCounter::shared().getMoney(ScoreCounter::kGems), 0);
    EXPECT_FLOAT_EQ(waited(), before);
    // The offer is still up after the failed video and may ask again.
    node->showRewardVideo();
    services.finishVideos(true, 1);
    EXPECT_EQ(ScoreCounter::shared().getMoney(ScoreCounter::kGems), 25);
    EXPECT_FLOAT_EQ(waited(), 0.f);
    EXPECT_TRUE(services.pending.empty());
}

TEST_F(RewardVideoOfferTest, AnOfferLeavingWhileItsVideoPlaysDropsTheRequest) {
    IntrusivePtr<RewardVideoOfferNode> node = offer();
    run(10.25f);
    node->showRewardVideo();
    ASSERT_EQ(services.pending.size(), 1u);
    // The request must go with the node, or a late result would reach an offer that is no longer
    // there.
    node->removeFromParent();
    node.reset();
    EXPECT_TRUE(services.pending.empty());
}
