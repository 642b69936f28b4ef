// The analytics reports of a battle; each sends nothing until the game installs the analytics service.
#pragma once

#include "battle/BattleEnums.h"

class Unit;

class BattleStatistics {
public:
    virtual ~BattleStatistics() = default;
    // The end of a battle, reported once as a replay and once as a possible first run.
    // The battle's first wave started.
    virtual void level_started(int /*levelIndex*/, GameMode /*mode*/) {}
    virtual void level_finished(int /*stars*/, int /*levelIndex*/, GameMode /*mode*/, bool /*firstRun*/) {}
    virtual void level_tower_build(Unit* /*tower*/, int /*levelIndex*/, GameMode /*mode*/) {}
    virtual void level_tower_upgrade(Unit* /*tower*/, int /*levelIndex*/, GameMode /*mode*/) {}
    virtual void level_tower_sell(Unit* /*tower*/, int /*levelIndex*/, GameMode /*mode*/) {}

    // The installed reports, or ones that send nothing when none is installed.
    static BattleStatistics& shared();
    // Not owned; null goes back to the ones that send nothing.
    static void install(BattleStatistics* statistics);
};
