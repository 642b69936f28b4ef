#include "battle/BattleAccounts.h"

#include "battle/ScoreCounter.h"
#include "storage/Collection.h"
#include "storage/UserData.h"

namespace {

// The game's accounts: balances in the score counter, counters and values in the user data.
class GameAccounts : public BattleAccounts {
public:
    int getMoney(int kind) override { return ScoreCounter::shared().getMoney(kind); }
    void setMoney(int kind, int value, bool persist) override { ScoreCounter::shared().setMoney(kind, value, persist); }
    void change(int kind, int amount, bool persist) override { ScoreCounter::shared().change(kind, amount, persist); }
    float complexityLevel(int levelIndex) override { return Collection::shared().complexityLevel(levelIndex); }
    void level_incReplayCount(int levelIndex, GameMode mode) override {
        UserData::shared().level_incReplayCount(levelIndex, mode);
    }
    int getInt(const std::string& key, int fallback) override { return UserData::shared().get<int>(key, fallback); }
    void setInt(const std::string& key, int value) override { UserData::shared().write(key, value); }
    int tower_upgradeLevel(const std::string& name) override { return UserData::shared().tower_upgradeLevel(name); }
};

GameAccounts g_gameAccounts;
BattleAccounts* g_installed = nullptr;

}  // namespace

BattleAccounts& BattleAccounts::shared() { return g_installed ? *g_installed : g_gameAccounts; }

void BattleAccounts::install(BattleAccounts* accounts) { g_installed = accounts; }
