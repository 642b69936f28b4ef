/*
 * Gathers the figures of one run and prints them as a single JSON line. A callback on every
 * director step counts frames and time and charges lost lives to the current wave; recordResult or
 * recordProgress then copies the battle's own counts, and json formats whatever has been gathered
 * by then.
 */
#include "app/RunSummary.h"

#include <cstdio>

#include "battle/BattleAccounts.h"
#include "battle/WaveGenerator.h"
#include "battle_ui/GameLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

RunSummary::~RunSummary() {
    if (m_started) engine::Director::getInstance().getScheduler()->unscheduleUpdate(this);
}

void RunSummary::start() {
    m_started = true;
    m_wallStart = std::chrono::steady_clock::now();
    // Registered under this object's address, which the destructor uses to unschedule it;
    // otherwise the callback would go on using a destroyed object.
    engine::Director::getInstance().getScheduler()->scheduleUpdate(
        [this](float dt) {
            ++m_frames;
            m_simulatedSeconds += dt;
            noteLostLives();
        },
        this, false);
}

void RunSummary::noteLostLives() {
    if (!GameLayer::getInstance()) return;
    const int lives = BattleAccounts::shared().getMoney(ScoreCounter::kLives);
    // The first note only sets the starting point, since -1 is never above a normal count. A fall
    // from 20 to 17 during wave 3 adds 3 to that wave and to the total; a gain just moves the
    // starting point up.
    if (m_lastLives > lives) {
        const int wave = static_cast<int>(WaveGenerator::shared().getWaveIndex());
        m_livesLostByWave[wave] += m_lastLives - lives;
        livesLost += m_lastLives - lives;
    }
    m_lastLives = lives;
}

void RunSummary::recordResult(const FinishLevelParams& results) {
    // Catches lives lost since the last step. The general counts follow, and the values from
    // results come last so that they replace the running ones for lives and silver.
    noteLostLives();
    recordProgress();
    result = results.livesLeft > 0 ? "won" : "lost";
    stars = results.stars;
    livesLeft = results.livesLeft;
    silverEarned = results.silverEarned;
    silverSpent = results.silverSpentOnTowers;
}

void RunSummary::recordProgress() {
    GameLayer* layer = GameLayer::getInstance();
    // Without a battle layer the earlier counts stay as they are. Neither result nor stars is
    // touched here.
    if (!layer) return;
    const FinishLevelParams& results = layer->getGameBoard().getResults();
    silverEarned = results.silverEarned;
    silverSpent = results.silverSpentOnTowers;
    livesLeft = BattleAccounts::shared().getMoney(ScoreCounter::kLives);
    waves = static_cast<int>(WaveGenerator::shared().getWaveIndex());
    creepsKilled = layer->getKilledCreeps();
    towersBuilt = layer->getTowersBuilt();
}

std::string RunSummary::livesLostByWave() const {
    std::string text;
    // Waves without losses are absent from the map and print as 0: four waves with 5 lives lost in
    // the second give "0/5/0/0". The wave count comes from recordProgress, so before that call the
    // text is empty.
    for (int wave = 1; wave <= waves; ++wave) {
        const auto lost = m_livesLostByWave.find(wave);
        if (!text.empty()) text += '/';
        text += std::to_string(lost != m_livesLostByWave.end() ? lost->second : 0);
    }
    return text;
}

std::string RunSummary::json() const {
    // Before start there is no starting time to subtract, so the wall time is reported as 0.
    const double wall =
        m_started ? std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wallStart).count() : 0;
    char line[1024];
    std::snprintf(line, sizeof line,
                  "{\"level\":%d,\"mode\":\"%s\",\"result\":\"%s\",\"stars\":%d,\"lives_left\":%d,\"waves\":%d,"
                  "\"creeps_killed\":%d,\"silver_earned\":%d,\"silver_spent\":%d,\"towers_built\":%d,"
                  "\"lives_lost\":%d,\"lives_lost_by_wave\":\"%s\","
                  "\"frames\":%d,\"simulated_seconds\":%.3f,\"wall_seconds\":%.3f}",
                  m_levelIndex, gameModeToStr(m_mode).c_str(), result.c_str(), stars, livesLeft, waves, creepsKilled,
                  silverEarned, silverSpent, towersBuilt, livesLost, livesLostByWave().c_str(), m_frames, m_simulatedSeconds, wall);
    return line;
}
