#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "BoardFixture.h"
#include "HeadlessBattleFixture.h"
#include "battle/ScoreCounter.h"
#include "storage/UserData.h"

namespace {

// Level 7's places: (200, 260) with radius rate 1 and (420, 260) with 1.2; guns cost 40 and 60
// and sell for half; level 1 reaches 150, level 2 too.
class GameBoardTowersTest : public HeadlessBattleFixture {
protected:
    void SetUp() override {
        HeadlessBattleFixture::SetUp();
        BattleNotices::install(&notices);
        BattleStatistics::install(&statistics);
        board.emplace(layer);
        board->loadLevel(7, kGameModeNormal);
        layer.calls.clear();
    }
    void TearDown() override {
        board.reset();
        BattleNotices::install(nullptr);
        BattleStatistics::install(nullptr);
        HeadlessBattleFixture::TearDown();
    }
    int money(int kind) { return ScoreCounter::shared().getMoney(kind); }
    bool called(const std::string& call) const {
        return std::find(layer.calls.begin(), layer.calls.end(), call) != layer.calls.end();
    }

    HeadlessLayer layer;
    RecordingNotices notices;
    RecordingStatistics statistics;
    std::optional<GameBoard> board;
};

TEST_F(GameBoardTowersTest, NothingIsBuiltWithoutAPlaceTheMoneyOrAUnitFile) {
    EXPECT_FALSE(board->createTower("gun"));
    layer.selectPlace(0);
    EXPECT_FALSE(board->createTower("nosuchtower"));
    ScoreCounter::shared().setMoney(BattleAccounts::kSilver, 39, false);
    EXPECT_FALSE(board->createTower("gun"));
    EXPECT_EQ(money(BattleAccounts::kSilver), 39);
    EXPECT_TRUE(board->getUnits().empty());
    EXPECT_TRUE(layer.calls.empty());
}

TEST_F(GameBoardTowersTest, BuildingPaysSilverThenGoldAndTakesThePlacesRadiusRate) {
    ScoreCounter::shared().setMoney(BattleAccounts::kSilver, 30, false);
    ScoreCounter::shared().setMoney(BattleAccounts::kGold, 100, true);
    layer.selectPlace(1);
    const IntrusivePtr<Unit> tower = board->createTower("gun");
    ASSERT_TRUE(tower);
    EXPECT_EQ(money(BattleAccounts::kSilver), 0);
    EXPECT_EQ(money(BattleAccounts::kGold), 90);
    EXPECT_EQ(tower->getPosition(), engine::Vec2(420, 260));
    EXPECT_FLOAT_EQ(tower->getRadius(), 180);
    EXPECT_EQ(tower->getCurrentHealth(), 100);
    EXPECT_EQ(board->getUnits().size(), 1u);
    EXPECT_EQ(board->getResults().silverSpentOnTowers, 40);
    EXPECT_EQ(layer.calls, (std::vector<std::string>{"createAddMoneyNode -30 -10 420.00x260.00 yes", "addObject gun",
                                                     "eraseTowerPlace", "onCreateUnit gun"}));
}

TEST_F(GameBoardTowersTest, UpgradeReplacesTheTowerInItsPlaceAndSellingRefundsHalfOfAllLevels) {
    ScoreCounter::shared().setMoney(BattleAccounts::kSilver, 200, false);
    layer.selectPlace(1);
    const IntrusivePtr<Unit> first = board->createTower("gun");
    ASSERT_TRUE(first);
    const IntrusivePtr<Unit> second = board->upgradeTower(first.get());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getLevel(), 2u);
    EXPECT_EQ(second->getMaxLevel(), 2u);
    EXPECT_EQ(second->getPosition(), first->getPosition());
    EXPECT_FLOAT_EQ(second->getRadius(), 180);
    EXPECT_EQ(board->getUnits(), (std::vector<IntrusivePtr<Unit>>{second}));
    EXPECT_EQ(money(BattleAccounts::kSilver), 100);
    EXPECT_EQ(UserData::shared().get<int>("towermaxupgradegun", 0), 2);
    EXPECT_TRUE(called("removeObject gun"));
    EXPECT_EQ(board->getResults().silverSpentOnTowers, 100);
    // Level 3 has no price.
    EXPECT_FALSE(board->upgradeTower(second.get()));

    layer.calls.clear();
    board->removeTower(second.get());
    EXPECT_TRUE(board->getUnits().empty());
    EXPECT_EQ(money(BattleAccounts::kSilver), 150);
    EXPECT_EQ(board->getResults().silverSpentOnTowers, 50);
    ASSERT_EQ(layer.places.size(), 3u);
    EXPECT_EQ(layer.places.back().position, engine::Vec2(420, 260));
    EXPECT_TRUE(layer.places.back().active);
    EXPECT_FLOAT_EQ(layer.places.back().radius, 1.2f);
    EXPECT_EQ(layer.calls, (std::vector<std::string>{"removeObject gun"}));
    // A tower no longer on the board is not sold twice.
    board->removeTower(second.get());
    EXPECT_EQ(money(BattleAccounts::kSilver), 150);
    EXPECT_EQ(notices.lines, (std::vector<std::string>{"spend_gold 40", "build_tower 1", "spend_gold 60", "upgrade_tower 1",
                                                       "upgrade_towermax 1", "tutorial level_upgradetower",
                                                       "collect_gold 50", "sell_tower 1"}));
    EXPECT_EQ(statistics.lines, (std::vector<std::string>{"build gun", "upgrade gun", "sell gun"}));
}

}  // namespace
