/*
 * Passes the battle's reports on to the statistic functions, reducing a tower to its name and
 * level. A report about a null tower is dropped, so no event goes out for it.
 */
#include "app/GameStatistics.h"

#include "battle/ScoreCounter.h"
#include "battle/Unit.h"
#include "services/StatisticEvents.h"

void GameStatistics::level_started(int levelIndex, GameMode mode) {
    // The gold is read from the shared counter during this call, so it must be made before the
    // level changes the balance.
    statistic::level_started(levelIndex, mode, ScoreCounter::shared().getMoney(ScoreCounter::kGold));
}

void GameStatistics::level_finished(int stars, int levelIndex, GameMode mode, bool firstRun) {
    statistic::level_finished(stars, levelIndex, mode, firstRun);
}

void GameStatistics::level_tower_build(Unit* tower, int levelIndex, GameMode mode) {
    if (tower) statistic::level_tower_build(tower->getName(), levelIndex, mode);
}

void GameStatistics::level_tower_upgrade(Unit* tower, int levelIndex, GameMode mode) {
    if (tower) statistic::level_tower_upgrade(tower->getName(), int(tower->getLevel()), levelIndex, mode);
}

void GameStatistics::level_tower_sell(Unit* tower, int levelIndex, GameMode mode) {
    if (tower) statistic::level_tower_sell(tower->getName(), int(tower->getLevel()), levelIndex, mode);
}
