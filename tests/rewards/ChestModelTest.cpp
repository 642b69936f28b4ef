#include <limits>

#include "battle/ScoreCounter.h"
#include "framework/core/Singlton.h"
#include "rewards/ChestModel.h"
#include "rewards/RewardItem.h"
#include "storage/UserData.h"
#include "tests/rewards/RewardsFixture.h"

namespace {

class ChestModelTest : public RewardsFixture {
protected:
    static ChestModel& model() { return ChestModel::shared(); }
    static const ChestData& slot(int i) { return model().getCollection()[i]; }
};

}  // namespace

TEST_F(ChestModelTest, TheRarityDrawFollowsTheThirtyTwoBitGenerator) {
    // Weights 30, 60, 10 in document order sort to 60, 30, 10 (rarities 0, 1, 2): running sums
    // 60, 90, 100. s = (106 * uint32(now) + 1283) mod 2^32 mod 6075 and r = 100 * s / 6074; every
    // product 106 * now here is past 2^32, so a wide product would give other seeds.
    const ChestModel::Candidates candidates{{1, 30.f}, {0, 60.f}, {2, 10.f}};
    struct Case {
        int64_t now;
        int rarity;  // s, r
    };
    const Case cases[] = {
        {1600000000, 0},  // 2020-09: s 789, r 12.99 (a wide product: s 4158, rarity 1)
        {1735084800, 1},  // 2024-12: s 4976, r 81.92
        {1767225600, 2},  // 2026-01: s 5980, r 98.45 (a wide product: s 3308, rarity 0)
        {2200000000, 0},  // 2039-09, past the signed 32 bits: s 2499, r 41.14
        {4300000000, 1},  // 2106, past 2^32: only the low 32 bits count: s 3932, r 64.73
    };
    for (const Case& c : cases) EXPECT_EQ(ChestModel::pickRarity(candidates, c.now), c.rarity) << c.now;

    // Equal weights keep the document order: 5 then 6, sums 50 and 100; s 789 gives r 6.5.
    EXPECT_EQ(ChestModel::pickRarity({{5, 50.f}, {6, 50.f}}, 1600000000), 5);
    EXPECT_EQ(ChestModel::pickRarity({{6, 50.f}, {5, 50.f}}, 1600000000), 6);
    // r above every sum (all weights 0, s > 0) gives the first candidate; none gives rarity 0.
    EXPECT_EQ(ChestModel::pickRarity({{4, 0.f}, {3, 0.f}}, 1600000000), 4);
    EXPECT_EQ(ChestModel::pickRarity({}, 1600000000), 0);
}

TEST_F(ChestModelTest, ADroppedChestIsDrawnAmongTheLevelsRarities) {
    now = 1767225600;  // r 98.45 of 100: the lightest candidate
    EXPECT_EQ(model().generateChestRarity(5), 2);
    // Level 1 allows only rarity 0; level 20 none, which gives rarity 0.
    EXPECT_EQ(model().generateChestRarity(1), 0);
    EXPECT_EQ(model().generateChestRarity(20), 0);
}

TEST_F(ChestModelTest, ChestsFillTheFirstFreeSlotsAndTheFifthIsLost) {
    int changes = 0;
    model().changed.add(1, [&changes] { ++changes; });
    for (int rarity : {1, 0, 2, 0}) EXPECT_TRUE(model().addChect(rarity));
    EXPECT_FALSE(model().addChect(1));
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(slot(0).rarity, 1);
    EXPECT_EQ(slot(0).openTime, 10800);
    EXPECT_EQ(slot(2).openTime, 10);
    model().removeChect(1);
    EXPECT_TRUE(slot(1).isEmpty());
    EXPECT_TRUE(model().addChect(2));
    EXPECT_EQ(slot(1).rarity, 2);
    // A rarity the file does not know opens at once.
    EXPECT_EQ(model().getChestsTimeOpen(7), 0);
    EXPECT_EQ(model().getChestsTimeOpen(-1), 0);
}

TEST_F(ChestModelTest, OnlyOneChestOpensForFreeAtATime) {
    model().addChect(0);
    model().addChect(1);
    EXPECT_TRUE(model().run(0));
    EXPECT_EQ(model().stateOf(0), ChestData::kOpening);
    EXPECT_FALSE(model().run(1));
    EXPECT_FALSE(model().run(0));
    EXPECT_FALSE(model().run(2));  // empty
    EXPECT_EQ(slot(1).startTime, 0);
    now += 3600;
    frame();
    EXPECT_EQ(model().stateOf(0), ChestData::kOpen);
    EXPECT_TRUE(model().run(1));
}

TEST_F(ChestModelTest, TheFrameClockTellsTicksAndTheOpening) {
    model().addChect(2);
    model().addChect(0);
    model().run(0);
    int ticks = 0, openings = 0;
    model().ticking.add(1, [&ticks](int) { ++ticks; });
    model().opened.add(1, [&openings](int) { ++openings; });
    frame();
    now += 9;
    frame();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(openings, 0);
    now += 1;
    frame();
    frame();
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(slot(0).state, ChestData::kOpen);
    EXPECT_EQ(slot(1).state, ChestData::kClosed);
}

TEST_F(ChestModelTest, InstantOpeningCostsAGemPerTwentySecondsAndOne) {
    struct Case {
        int64_t seconds;
        int gems;
    };
    const Case cases[] = {{60, 4}, {19, 1}, {0, 1}, {20, 2}, {10800, 541}, {-5, 1}};
    for (const Case& c : cases) EXPECT_EQ(ChestModel::getCostInstantOpen(c.seconds), c.gems) << c.seconds;
}

TEST_F(ChestModelTest, AVideoOfferCoolsDownForItsOwnReduction) {
    model().addChect(1);
    model().run(0);
    EXPECT_EQ(model().getVideoOfferTime(1), 7200);
    model().subTime(0, 1);
    EXPECT_EQ(model().remaining(0), 10800 - 7200);
    EXPECT_EQ(model().getVideoOfferTime(1), 0);
    EXPECT_EQ(model().getVideoOfferTime(0), 3600);
    now += 7199;
    EXPECT_EQ(model().getVideoOfferTime(1), 0);
    now += 1;
    EXPECT_EQ(model().getVideoOfferTime(1), 7200);
    // Offers and slots out of range do nothing.
    EXPECT_EQ(model().getVideoOfferTime(3), 0);
    EXPECT_EQ(model().getVideoOfferTime(-1), 0);
    model().subTime(0, 3);
    model().subTime(4, 0);
    EXPECT_EQ(model().getVideoOfferTime(0), 3600);
}

TEST_F(ChestModelTest, ASpeedUpPastTheEndOpensAtTheNextFrameAndKeepsTheStart) {
    model().addChect(0);
    model().run(0);
    now += 100;
    model().subTime(0, 2);
    frame();
    EXPECT_EQ(model().stateOf(0), ChestData::kOpen);
    EXPECT_GE(slot(0).startTime, 1);

}

TEST_F(ChestModelTest, ASpeedUpNeverPushesTheStartToZero) {
    // Close to the epoch (a clock that was reset), a start pushed to 0 would read "not started".
    now = 5000;
    model().addChect(1);
    model().run(0);
    now = 15000;
    model().subTime(0, 2);
    EXPECT_EQ(slot(0).startTime, 1);
    EXPECT_EQ(model().stateOf(0), ChestData::kOpen);
    EXPECT_EQ(model().collect(0).size(), 1u);
}

TEST_F(ChestModelTest, AClockSetForwardAndBackLocksNothingLongerThanItsLength) {
    model().addChect(0);
    const int64_t today = now;
    now += 30 * 86400;  // forward a month: opening starts and an offer is used "then"
    model().run(0);
    model().subTime(0, 0);
    now = today;
    frame();
    EXPECT_EQ(model().remaining(0), 3600);
    EXPECT_EQ(slot(0).startTime, today);
    now += 3600;
    frame();
    EXPECT_EQ(model().stateOf(0), ChestData::kOpen);
    EXPECT_EQ(model().getVideoOfferTime(0), 3600);
}

TEST_F(ChestModelTest, NotificationsArePlannedOnlyForMoreThanNineSeconds) {
    model().addChect(2);  // 10 seconds
    model().run(0);
    ASSERT_EQ(services.notifications.size(), 1u);
    EXPECT_EQ(services.notifications[0], std::make_pair(std::string("chest"), 10));
    now += 1;
    model().removeChect(0);
    EXPECT_EQ(services.cancelled, std::vector<std::string>{"chest"});
    model().addChect(2);
    now += 1;
    model().run(0);
    now += 1;  // 9 seconds left
    model().changePushNotification(0);
    EXPECT_EQ(services.notifications.size(), 2u);
}

TEST_F(ChestModelTest, WideStartTimesRoundTripThroughTheSave) {
    now = 2200000000;  // after 2038: past the signed 32 bits
    model().addChect(1);
    model().run(0);
    model().subTime(0, 0);
    resetAllSingletons();
    now += 60;
    EXPECT_EQ(UserData::shared().get_str("cm_slot_time0"), "2199996400");
    EXPECT_EQ(slot(0).rarity, 1);
    EXPECT_EQ(slot(0).startTime, 2200000000 - 3600);
    EXPECT_EQ(model().remaining(0), 10800 - 3600 - 60);
    EXPECT_EQ(UserData::shared().get<int64_t>("cm_video0"), 2200000000);
}

TEST_F(ChestModelTest, AProgressResetEmptiesTheSlots) {
    model().addChect(0);
    model().addChect(1);
    model().run(0);
    UserData::shared().clear();
    EXPECT_EQ(model().freeSlots(), ChestModel::kSlots);
    UserData::shared().save();
    resetAllSingletons();
    EXPECT_EQ(model().freeSlots(), ChestModel::kSlots);
}

TEST_F(ChestModelTest, CollectingGrantsAndStoresEveryRewardBeforeAnyIsShown) {
    model().addChect(0);
    model().run(0);
    // Closed or opening, or an empty or foreign slot: nothing to collect.
    EXPECT_TRUE(model().collect(0).empty());
    EXPECT_TRUE(model().collect(1).empty());
    EXPECT_TRUE(model().collect(9).empty());
    now += 3600;
    const ChestModel::Rewards rewards = model().collect(0);
    ASSERT_EQ(rewards.size(), 2u);  // the element of an unknown type is skipped
    EXPECT_TRUE(slot(0).isEmpty());
    EXPECT_EQ(services.eventCount("chest_reward"), 2);
    // What was saved already holds the rewards and no chest, before a presentation shows one.
    resetAllSingletons();
    EXPECT_EQ(ScoreCounter::shared().getMoney(ScoreCounter::kGems), 5);
    EXPECT_EQ(ScoreCounter::shared().getMoney(ScoreCounter::kGold), 100);
    EXPECT_EQ(model().freeSlots(), ChestModel::kSlots);
}

TEST_F(ChestModelTest, APaidOpeningCollectsAChestInAnyState) {
    model().addChect(1);
    model().addChect(0);
    model().run(1);
    ASSERT_EQ(model().collectPaid(0).size(), 1u);
    ASSERT_EQ(model().collectPaid(1).size(), 2u);
    EXPECT_TRUE(model().collectPaid(0).empty());
    EXPECT_EQ(UserData::shared().bonusitem_count("bomb"), 2);
}

TEST_F(ChestModelTest, ADamagedOrMissingFileOpensChestsAtOnceWithNothingInside) {
    writeFile("ini/chest.xml", "<chest><chests");
    model().addChect(0);
    EXPECT_EQ(slot(0).openTime, 0);
    EXPECT_TRUE(model().getRewards(0).empty());
    EXPECT_EQ(model().generateChestRarity(3), 0);
    EXPECT_EQ(logged("ini/chest.xml holds no chests"), 1);
}
