/*
 * Gives battle code one interface to the balances, saved progress, tower prices and level results,
 * which live in four separate singletons. Callers go through BattleAccounts::shared(), which picks
 * the installed object or, without one, the game's own accounts; these forward each call unchanged
 * and keep no copy, so a value read here is whatever the owning singleton returns at that moment.
 */
#include "battle/BattleAccounts.h"

#include "battle/ScoreCounter.h"
#include "battle/mlTowersInfo.h"
#include "storage/Collection.h"
#include "storage/UserData.h"

namespace {

// The game's accounts: balances in the score counter, counters and values in the user data.
class GameAccounts : public BattleAccounts {
public:
    int getMoney(int kind) override { return ScoreCounter::shared().getMoney(kind); }
    void setMoney(int kind, int value, bool persist) override { ScoreCounter::shared().setMoney(kind, value, persist); }
    void change(int kind, int amount, bool persist) override { ScoreCounter::shared().change(kind, amount, persist); }
    // This is a reference to the observer ScoreCounter hands out, so subscriptions made through it
    // belong to that object and do not move when other accounts are installed.
    ScoreCounter::BalanceObserver& balanceObserver(int kind) override { return ScoreCounter::shared().observer(kind); }
    float complexityLevel(int levelIndex) override { return Collection::shared().complexityLevel(levelIndex); }
    void level_incReplayCount(int levelIndex, GameMode mode) override {
        UserData::shared().level_incReplayCount(levelIndex, mode);
    }
    int getInt(const std::string& key, int fallback) override { return UserData::shared().get<int>(key, fallback); }
    void setInt(const std::string& key, int value) override { UserData::shared().write(key, value); }
    int tower_upgradeLevel(const std::string& name) override { return UserData::shared().tower_upgradeLevel(name); }
    int bonusitem_count(const std::string& name) override { return UserData::shared().bonusitem_count(name); }
    void bonusitem_sub(const std::string& name, int count) override { UserData::shared().bonusitem_sub(name, count); }
    void level_complite(int levelIndex) override { UserData::shared().level_complite(levelIndex); }
    void level_setScoresByIndex(int levelIndex, GameMode mode, int stars) override {
        UserData::shared().level_setScoresByIndex(levelIndex, mode, stars);
    }
    void level_incReplayCountSmart(int levelIndex, GameMode mode) override {
        UserData::shared().level_incReplayCountSmart(levelIndex, mode);
    }
    void records_setByLevel(int levelIndex, int score) override { UserData::shared().records_setByLevel(levelIndex, score); }
    // Goes to the collection, while level_setScoresByIndex() gives stars to the user data; calling
    // one does not update the other.
    void levelResult(int levelIndex, int stars) override { Collection::shared().levelResult(levelIndex, stars); }
    int getTowerCost(const std::string& name, int level) override { return mlTowersInfo::shared().getCost(name, level); }
    int getTowerSellCost(const std::string& name, int level) override {
        return mlTowersInfo::shared().getSellCost(name, level);
    }
    void checkAvailabledTowers() override { mlTowersInfo::shared().checkAvailabledTowers(); }
    // Reaches the user data only; for balances, the persist flag travels to the score counter with
    // each change.
    void save() override { UserData::shared().save(); }
};

GameAccounts g_gameAccounts;
BattleAccounts* g_installed = nullptr;

}  // namespace

// The choice is made anew on each call, so a reference kept from before an install() still points
// to the earlier accounts.
BattleAccounts& BattleAccounts::shared() { return g_installed ? *g_installed : g_gameAccounts; }

// Stores the bare pointer without taking ownership: the object must outlive its use here, and
// passing null brings the game's own accounts back.
void BattleAccounts::install(BattleAccounts* accounts) { g_installed = accounts; }
