// The battle's analytics reports as the game sends them: units and balances become the plain
// values of the analytics events. Installed as BattleStatistics at launch.
#pragma once

#include "battle/BattleStatistics.h"

class GameStatistics : public BattleStatistics {
public:
    void level_started(int levelIndex, GameMode mode) override;
    void level_finished(int stars, int levelIndex, GameMode mode, bool firstRun) override;
    void level_tower_build(Unit* tower, int levelIndex, GameMode mode) override;
    void level_tower_upgrade(Unit* tower, int levelIndex, GameMode mode) override;
    void level_tower_sell(Unit* tower, int levelIndex, GameMode mode) override;
};
