// GameBoard: killing and reviving units, lives, the end of waves and of the battle, and what a
// finished battle records (the loop half of the board).
#include <algorithm>

#include "battle/BattleAccounts.h"
#include "battle/BattleNotices.h"
#include "battle/BattleStatistics.h"
#include "battle/GameBoard.h"
#include "battle/GameLayerInterface.h"
#include "battle/LevelParams.h"
#include "engine/core/ClampedCast.h"

namespace {

// "lastgameresult" after a defeat and after a victory.
constexpr int kResultDefeat = 1;
constexpr int kResultVictory = 2;

}  // namespace

// Handles deaths first and revivals second. preDeath, which pays out silver, runs only for a unit
// that eraseUnit reports as removed. Since preDeath adds to m_dying, a unit killed in this call is
// also looked at by the second loop and goes straight back to the board if its health is above
// zero.
void GameBoard::killAndRevive(const std::vector<IntrusivePtr<Unit>>& killed) {
    for (const auto& unit : killed) {
        if (eraseUnit(unit.get())) preDeath(unit.get());
    }
    // A copy: bringing a unit back takes it out of the dying ones.
    std::vector<IntrusivePtr<Unit>> dying = m_spareLists.take();
    dying.insert(dying.end(), m_dying.begin(), m_dying.end());
    for (const auto& unit : dying) {
        if (unit->getCurrentHealth() <= 0) continue;
        m_layer.onDeathCanceled(unit.get());
        listUnit(unit);
        // The loop variable refers to an element of the copy, so it stays valid while erase shifts
        // the elements of m_dying.
        std::erase(m_dying, unit);
    }
    m_spareLists.give(dying);
}

bool GameBoard::isDying(const Unit* unit) const {
    return std::any_of(m_dying.begin(), m_dying.end(), [unit](const auto& held) { return held.get() == unit; });
}

// The isAimedAt test spares a walk over the whole board for a unit nobody aims at.
void GameBoard::forgetTarget(Unit* unit) {
    if (!unit->isAimedAt()) return;
    for (const auto& other : m_units) other->remove_target(unit);
}

// Pays for the kill, then cuts the unit's ties to the board before its death starts. killAndRevive
// has already taken it out of m_units, so forgetTarget visits only the units that remain.
void GameBoard::preDeath(Unit* unit) {
    const int cost = static_cast<int>(unit->getCost());
    BattleAccounts::shared().change(ScoreCounter::kSilver, cost, false);
    m_results.silverEarned += cost;
    BattleNotices::shared().achievement("collect_gold", cost);
    BattleNotices::shared().achievement("kill_enemies", 1);
    m_layer.onDeathUnit(unit);
    forgetTarget(unit);
    if (m_routeUnit == unit) refreshRouteUnit();
    // In the dying set before its death starts, so that even a death of no duration finishes.
    m_dying.push_back(unit);
    // The empty list drops the unit's own targets, so it enters its death aiming at nothing.
    unit->capture_targets({});
    unit->stop();
    unit->die();
}

void GameBoard::onPlayerDamaged(int lives) {
    BattleAccounts& accounts = BattleAccounts::shared();
    // Lives never go below zero: with 3 left, a hit of 5 stores 0, and the event below is then
    // "on_leveldamage_0".
    const int left = std::max(accounts.getMoney(ScoreCounter::kLives) - lives, 0);
    accounts.setMoney(ScoreCounter::kLives, left, false);
    // A call with 0 lives counts no skipped enemy, yet still informs the layer and runs the base
    // unit's events.
    if (lives > 0) BattleNotices::shared().achievement("skip_enemies", 1);
    m_layer.onPlayerDamaged();
    if (!m_baseUnit) return;
    m_baseUnit->runEvent("on_leveldamage");
    m_baseUnit->runEvent("on_leveldamage_" + std::to_string(left));
}

bool GameBoard::hasCreeps() const {
    return std::any_of(m_units.begin(), m_units.end(), [](const auto& unit) { return unit->getType() == kUnitTypeCreep; });
}

// Answers true on each call while the released wave has no creeps on the board, but m_waveCleared
// lets the layer hear of it once. The flag is set before the call, so a check made from inside
// onWaveFinished does not announce the wave again.
bool GameBoard::checkWaveFinished() {
    if (!m_waveReleased || hasCreeps()) return false;
    if (!m_waveCleared) {
        m_waveCleared = true;
        m_layer.onWaveFinished();
    }
    return true;
}

bool GameBoard::checkGameFinished() {
    const bool livesLeft = BattleAccounts::shared().getMoney(ScoreCounter::kLives) > 0;
    // With lives left, the battle goes on until the last wave is released and its creeps are gone.
    // With none left it may end at once, whatever is still on the board.
    if (livesLeft && (hasCreeps() || !m_allWavesReleased)) return false;
    // The layer is asked only when the battle is otherwise over. A refusal changes nothing here,
    // so a later check can still finish the game.
    if (!m_layer.isLevelFinishedAllowed()) return false;
    onFinishGame();
    return true;
}

// m_stars[n - 1] is the fewest lives that earn n stars. With thresholds 1, 10 and 18, 12 lives
// fail the third and meet the second, giving 2 stars; 0 lives fail all three and give 0.
int GameBoard::starsForLives(int lives) const {
    int stars = 3;
    while (stars > 0 && lives < m_stars[stars - 1]) --stars;
    return stars;
}

void GameBoard::onFinishGame() {
    // Walks a copy that holds its own references, so m_units may change while units are being
    // stopped.
    const std::vector<IntrusivePtr<Unit>> units = m_units;
    for (const auto& unit : units) unit->stop();
    // A repeated call still stops the units, but the result is recorded and awarded once.
    if (m_gameFinished) return;
    m_gameFinished = true;

    const int lives = BattleAccounts::shared().getMoney(ScoreCounter::kLives);
    m_results.livesLeft = lives;
    m_results.initialLives = m_initialLives;
    // Stored before the calls below, because event_levelFinished and the award both read the stars
    // from m_results.
    m_results.stars = starsForLives(lives);
    recordOutcome(m_results.stars, lives >= 1);
    event_levelFinished();
    m_layer.onFinishGame(m_results);
    LevelParams::shared().onLevelFinished(m_levelIndex, m_results.stars, m_mode == kGameModeHard);
    BattleAccounts& accounts = BattleAccounts::shared();
    accounts.checkAvailabledTowers();
    accounts.records_setByLevel(m_levelIndex, engine::clampedCast<int>(m_levelScore));
    // Saved last, so that the outcome, the award and the level record set above are all included.
    accounts.save();
}

// The result of the level in the user data; a normal-mode battle also counts as one more play
// for the difficulty factor.
void GameBoard::recordOutcome(int stars, bool won) {
    BattleAccounts& accounts = BattleAccounts::shared();
    if (won) {
        accounts.level_complite(m_levelIndex);
        // Reached only on a win: a defeat leaves the level's completion and stored stars alone.
        accounts.level_setScoresByIndex(m_levelIndex, m_mode, stars);
        accounts.setInt("lastgameresult", kResultVictory);
    } else {
        BattleNotices::shared().achievement("level_failed", 1);
        accounts.setInt("lastgameresult", kResultDefeat);
    }
    if (m_mode == kGameModeNormal) accounts.level_incReplayCountSmart(m_levelIndex, kGameModeNormal);
}

void GameBoard::event_levelFinished() {
    BattleAccounts::shared().levelResult(m_levelIndex, m_results.stars);
    BattleStatistics& statistics = BattleStatistics::shared();
    // Both reports carry the same values and differ only in the last flag.
    statistics.level_finished(m_results.stars, m_levelIndex, m_mode, false);
    statistics.level_finished(m_results.stars, m_levelIndex, m_mode, true);
}
