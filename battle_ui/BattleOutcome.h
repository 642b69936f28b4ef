// How the battle ended and what it counted on the way: creeps killed and towers built, the
// result the board reported, and the result window that shows it, opened once per battle.
#pragma once

#include "battle/BattleEnums.h"
#include "battle/FinishLevelParams.h"

class BattleOutcome {
public:
    void countKill() { ++m_killedCreeps; }
    void countTower() { ++m_towersBuilt; }
    int killedCreeps() const { return m_killedCreeps; }
    int towersBuilt() const { return m_towersBuilt; }
    bool isFinished() const { return m_finished; }

    // Keeps the board's result, plays the sound of a win or a loss, tells the tutorials of a win
    // and stores "lastgameresult" (2 won, 1 lost); true only the first time, when the result
    // window is still to come.
    bool finish(const FinishLevelParams& results, int levelIndex);
    // Builds the result window with the level's award and hands it to the battle scene.
    void showResult(int levelIndex, GameMode mode) const;

private:
    int m_killedCreeps = 0;
    int m_towersBuilt = 0;
    bool m_finished = false;
    bool m_resultScheduled = false;
    FinishLevelParams m_results;
};
