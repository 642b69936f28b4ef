// The battle accounts of the benchmarks: balances kept in memory and nothing written, so that a
// battle's end writes no save file and a battle has the lives it is given.
#pragma once

#include <algorithm>
#include <map>
#include <string>

#include "battle/BattleAccounts.h"

class BenchAccounts : public BattleAccounts {
public:
    int getMoney(int kind) override { return m_money[kind]; }
    void setMoney(int kind, int value, bool) override { m_money[kind] = value; }
    void change(int kind, int amount, bool) override { m_money[kind] = std::max(m_money[kind] + amount, 0); }
    // No screen listens in a benchmark, so the changes go unannounced.
    ScoreCounter::BalanceObserver& balanceObserver(int kind) override { return m_observers[kind]; }
    float complexityLevel(int) override { return 1; }
    void level_incReplayCount(int, GameMode) override {}
    int getInt(const std::string&, int fallback) override { return fallback; }
    void setInt(const std::string&, int) override {}
    int tower_upgradeLevel(const std::string&) override { return 1; }
    int bonusitem_count(const std::string&) override { return 0; }
    void bonusitem_sub(const std::string&, int) override {}
    void level_complite(int) override {}
    void level_setScoresByIndex(int, GameMode, int) override {}
    void level_incReplayCountSmart(int, GameMode) override {}
    void records_setByLevel(int, int) override {}
    void levelResult(int, int) override {}
    int getTowerCost(const std::string&, int) override { return 0; }
    int getTowerSellCost(const std::string&, int) override { return 0; }
    void checkAvailabledTowers() override {}
    void save() override {}

private:
    std::map<int, int> m_money;
    std::map<int, ScoreCounter::BalanceObserver> m_observers;
};
