/*
 * Treats silver and gold as one purse, spending silver first through the shared accounts. Nothing
 * here checks that gold covers the remainder, so compare the price with available() before calling
 * pay().
 */
#include "battle/BattleWallet.h"

#include <algorithm>

#include "battle/BattleAccounts.h"
#include "battle/GameLayerInterface.h"

int BattleWallet::available() {
    BattleAccounts& accounts = BattleAccounts::shared();
    return accounts.getMoney(ScoreCounter::kSilver) + accounts.getMoney(ScoreCounter::kGold);
}

void BattleWallet::pay(int amount, const engine::Vec2& position, GameLayerInterface& layer) {
    BattleAccounts& accounts = BattleAccounts::shared();
    // With 30 silver, a price of 50 takes 30 silver and 20 gold.
    const int fromSilver = std::min(accounts.getMoney(ScoreCounter::kSilver), amount);
    const int fromGold = amount - fromSilver;
    if (fromSilver > 0) accounts.change(ScoreCounter::kSilver, -fromSilver, false);
    if (fromGold > 0) accounts.change(ScoreCounter::kGold, -fromGold, true);
    if (position != engine::Vec2::ZERO) layer.createAddMoneyNode(-fromSilver, -fromGold, position, true);
}
