// The money, prices, counters and stored values the battle model reads and changes outside itself.
#pragma once

#include <string>

#include "battle/BattleEnums.h"
#include "battle/ScoreCounter.h"

class BattleAccounts {
public:
    virtual ~BattleAccounts() = default;
    // Balances by ScoreCounter::Kind.
    virtual int getMoney(int kind) = 0;
    virtual void setMoney(int kind, int value, bool persist) = 0;
    virtual void change(int kind, int amount, bool persist) = 0;
    // Heard with the new balance after every change of that kind; the screens that weigh prices
    // against the money listen here, so that they follow the same accounts as the board.
    virtual ScoreCounter::BalanceObserver& balanceObserver(int kind) = 0;
    // The adaptive difficulty factor of a level, 1.0 for a new player.
    virtual float complexityLevel(int levelIndex) = 0;
    virtual void level_incReplayCount(int levelIndex, GameMode mode) = 0;
    virtual int getInt(const std::string& key, int fallback) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    // How far the player has upgraded the tower of that name in the garage.
    virtual int tower_upgradeLevel(const std::string& name) = 0;
    // The player's stock of a bonus item, and one used up from it in the box.
    virtual int bonusitem_count(const std::string& name) = 0;
    virtual void bonusitem_sub(const std::string& name, int count) = 0;

    // The stored progress a finished battle writes.
    virtual void level_complite(int levelIndex) = 0;
    virtual void level_setScoresByIndex(int levelIndex, GameMode mode, int stars) = 0;
    // The second play counter, which lowers the difficulty factor of normal-mode replays.
    virtual void level_incReplayCountSmart(int levelIndex, GameMode mode) = 0;
    virtual void records_setByLevel(int levelIndex, int score) = 0;
    // Keeps the best stars of the level, which the difficulty factor reads.
    virtual void levelResult(int levelIndex, int stars) = 0;
    // The catalogue's prices: what the tower's level costs (garage multiplier applied) and what
    // selling a tower of that level refunds.
    virtual int getTowerCost(const std::string& name, int level) = 0;
    virtual int getTowerSellCost(const std::string& name, int level) = 0;
    // Opens every tower whose min level the passed levels reach.
    virtual void checkAvailabledTowers() = 0;
    virtual void save() = 0;

    // The installed accounts, or the game's own (score counter, user data, level results) when
    // none is installed.
    static BattleAccounts& shared();
    // Not owned; null goes back to the game's own.
    static void install(BattleAccounts* accounts);
};
