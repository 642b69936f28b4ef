#include <gtest/gtest.h>

#include "battle/LevelParams.h"
#include "engine/FileUtils.h"
#include "tests/support/BattleFakes.h"

namespace {

class LevelParamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setSearchPaths({BRAKMOOR_TEST_DATA});
        BattleAccounts::install(&accounts);
    }
    void TearDown() override {
        LevelParams::reset();
        BattleAccounts::install(nullptr);
        engine::FileUtils::getInstance().reset();
    }
    FakeAccounts accounts;
};

TEST_F(LevelParamsTest, GrantsTheStartGemsOncePerProfile) {
    LevelParams::shared();
    EXPECT_EQ(accounts.money[ScoreCounter::kGems], 40);
    LevelParams::reset();
    LevelParams::shared();
    EXPECT_EQ(accounts.money[ScoreCounter::kGems], 40);
}

TEST_F(LevelParamsTest, AwardsAndMaxStars) {
    const LevelParams& params = LevelParams::shared();
    const struct {
        int level;
        int stars;
        bool hard;
        unsigned gems;
    } cases[] = {{0, 0, false, 0}, {0, 1, false, 10}, {0, 2, false, 20}, {0, 3, false, 30}, {0, 1, true, 50},
                 {0, 0, true, 0},  {3, 2, false, 1},  {3, 1, false, 5},  {9, 3, false, 0}};
    for (const auto& c : cases) EXPECT_EQ(params.getAwardGold(c.level, c.stars, c.hard), c.gems) << c.level << c.stars;
    EXPECT_EQ(params.getMaxStars(0, false), 3);
    EXPECT_EQ(params.getMaxStars(0, true), 2);
    EXPECT_EQ(params.getMaxStars(9, false), 0);
    std::vector<int> levels;
    params.fetch(levels);
    EXPECT_EQ(levels, (std::vector<int>{0, 3}));
}

TEST_F(LevelParamsTest, FinishingAgainWithFewerStarsPaysGemsButNoStars) {
    LevelParams& params = LevelParams::shared();
    accounts.money.clear();
    params.onLevelFinished(0, 3, false);
    EXPECT_EQ(accounts.money[ScoreCounter::kGems], 30);
    EXPECT_EQ(accounts.money[ScoreCounter::kStars], 3);
    params.onLevelFinished(0, 1, false);
    EXPECT_EQ(accounts.money[ScoreCounter::kGems], 40);
    EXPECT_EQ(accounts.money[ScoreCounter::kStars], 3);
    EXPECT_EQ(accounts.ints["levelstars_0"], 3);
    params.onLevelFinished(0, 1, true);  // a hard win is worth 3 + 2 stars
    EXPECT_EQ(accounts.money[ScoreCounter::kStars], 5);
    EXPECT_EQ(accounts.ints["levelstars_0"], 5);
}

}  // namespace
