/*
 * Pays tower prices through the wallet and checks both balances, the notice shown on the layer and
 * what survives a restart of the services. Silver is used up before gold is touched.
 */
#include "EconomyFixture.h"
#include "battle/BattleWallet.h"
#include "battle/ScoreCounter.h"
#include "tests/support/BattleFakes.h"

using BattleWalletTest = EconomyFixture;

TEST_F(BattleWalletTest, TowersArePaidFromSilverFirstThenFromPersistedGold) {
    struct Case {
        int silver;
        int gold;
        int amount;
        engine::Vec2 position;
        int silverAfter;
        int goldAfter;
        std::vector<std::string> shown;
    };
    // In the first case 50 is due: all 30 silver go, and the missing 20 come from gold, leaving
    // 80. The last case pays the same at position (0, 0), where no money node is shown.
    const Case cases[] = {
        {30, 100, 50, {10, 20}, 0, 80, {"createAddMoneyNode -30 -20 10.00x20.00 yes"}},
        {30, 100, 20, {10, 20}, 10, 100, {"createAddMoneyNode -20 0 10.00x20.00 yes"}},
        {0, 100, 40, {5, 0}, 0, 60, {"createAddMoneyNode 0 -40 5.00x0.00 yes"}},
        {30, 100, 50, {0, 0}, 0, 80, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.silver << " silver, " << c.gold << " gold, pay " << c.amount);
        RecordingLayer layer;
        // Both balances are set anew in each case, since the services carry over from the one
        // before.
        ScoreCounter::shared().setMoney(ScoreCounter::kSilver, c.silver, false);
        ScoreCounter::shared().setMoney(ScoreCounter::kGold, c.gold, true);
        EXPECT_EQ(BattleWallet::available(), c.silver + c.gold);
        BattleWallet::pay(c.amount, c.position, layer);
        EXPECT_EQ(ScoreCounter::shared().getMoney(ScoreCounter::kSilver), c.silverAfter);
        EXPECT_EQ(ScoreCounter::shared().getMoney(ScoreCounter::kGold), c.goldAfter);
        EXPECT_EQ(layer.calls, c.shown);
        resetAllSingletons();  // gold comes back from the saved file, silver does not
        EXPECT_EQ(ScoreCounter::shared().getMoney(ScoreCounter::kGold), c.goldAfter);
        EXPECT_EQ(ScoreCounter::shared().getMoney(ScoreCounter::kSilver), 0);
    }
}
