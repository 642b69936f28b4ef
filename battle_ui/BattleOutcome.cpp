/*
 * Records the end of a battle in two steps. The first stores the board's result and announces it
 * through sound, tutorial events and a saved value; the second builds the result window from what
 * was stored, so it must come after the first.
 */
#include "battle_ui/BattleOutcome.h"

#include <string>

#include "battle/BattleNotices.h"
#include "battle/LevelParams.h"
#include "battle_ui/BattleSceneLink.h"
#include "battle_ui/VictoryMenu.h"
#include "framework/core/UserValueStore.h"
#include "framework/events/SoundEffectPlayer.h"

bool BattleOutcome::finish(const FinishLevelParams& results, int levelIndex) {
    m_finished = true;
    m_results = results;
    // A battle counts as won with at least one life left; showResult applies the same test to the
    // stored result.
    const bool won = results.livesLeft > 0;
    if (SoundEffectPlayer* player = soundEffectPlayer()) {
        player->playEffect(won ? "##finish_level_win##" : "##finish_level_fail##", false, 1.f);
    }
    if (won) {
        BattleNotices::shared().tutorialEvent("level_finished");
        BattleNotices::shared().tutorialEvent("level_finished_" + std::to_string(levelIndex));
    }
    if (UserValueStore* store = userValueStore()) store->setValue("lastgameresult", won ? "2" : "1");
    // A repeated call still replaces the result and announces it again, but returns false, so a
    // caller that opens the window on true does so once.
    if (m_resultScheduled) return false;
    m_resultScheduled = true;
    return true;
}

void BattleOutcome::showResult(int levelIndex, GameMode mode) const {
    const bool won = m_results.livesLeft > 0;
    const unsigned gold = LevelParams::shared().getAwardGold(levelIndex, m_results.stars, mode == kGameModeHard);
    IntrusivePtr<VictoryMenu> menu = VictoryMenu::create(won, static_cast<int>(gold), m_results.stars);
    if (BattleSceneLink* scene = BattleSceneLink::current()) scene->showBattleResult(menu.get(), m_results);
}
