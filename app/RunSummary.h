// The result of one run of the game: counts its frames and simulated seconds and writes the one-line JSON summary at the end.
#pragma once

#include <chrono>
#include <map>
#include <string>

#include "battle/BattleEnums.h"
#include "battle/FinishLevelParams.h"

class RunSummary {
public:
    RunSummary(int levelIndex, GameMode mode) : m_levelIndex(levelIndex), m_mode(mode) {}
    ~RunSummary();
    RunSummary(const RunSummary&) = delete;
    RunSummary& operator=(const RunSummary&) = delete;

    // Counts every director step from now on (its time-scaled dt is the simulated time), notes the
    // lives lost in each, and starts the wall clock.
    void start();
    // The lives the running battle lost since the last call go to the wave that started last.
    void noteLostLives();
    int getFrames() const { return m_frames; }
    double getSimulatedSeconds() const { return m_simulatedSeconds; }

    // level, mode, result, stars, lives_left, waves, creeps_killed, silver_earned,
    // silver_spent, towers_built, lives_lost, lives_lost_by_wave ("0/2/1": waves 1, 2, 3), frames,
    // simulated_seconds, wall_seconds.
    std::string json() const;

    // The battle's result and its final counts.
    void recordResult(const FinishLevelParams& results);
    // The counts of the running battle so far (waves started, kills, towers built, silver,
    // lives), for a run that stops before the result: after --frames or by the watchdog.
    void recordProgress();

    // What the battle reports; "none" and zeros while no battle runs; "timeout" when the
    // watchdog stopped the run.
    std::string result = "none";
    int stars = 0, livesLeft = 0, waves = 0, creepsKilled = 0, silverEarned = 0, silverSpent = 0, towersBuilt = 0;
    // Lives lost in the whole battle.
    int livesLost = 0;

private:
    int m_levelIndex;
    GameMode m_mode;
    int m_frames = 0;
    double m_simulatedSeconds = 0;
    bool m_started = false;
    // The lives lost while each wave was the last one started, from wave 1 to the last that
    // started: how evenly a level's danger is spread over its waves.
    std::string livesLostByWave() const;

    // The lives at the last note (-1 before the battle showed any), and the lives lost by wave.
    int m_lastLives = -1;
    std::map<int, int> m_livesLostByWave;
    std::chrono::steady_clock::time_point m_wallStart;
};
