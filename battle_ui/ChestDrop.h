// When the battle's chest drops: at a kill count drawn at the first wave, between a quarter and
// three quarters of the level's creeps, so at most one chest a battle, and never in the first
// level. Owns the count, the drawn threshold and the icons the chest hook made.
#pragma once

#include <vector>

#include "battle_ui/ChestDropHook.h"

class ChestDrop {
public:
    // Starts the count again and draws the threshold from the level's number of creeps. The
    // engine's generator draws it: which kill drops the chest is no draw of the battle.
    void drawThreshold(unsigned creepsOnLevel);
    // Counts a creep killed at the site; at the threshold the installed hook makes the chest.
    void onCreepKilled(const ChestDropHook::Site& site);

    // Kill counts at which a chest still drops, lowest first.
    const std::vector<int>& thresholds() const { return m_thresholds; }
    const std::vector<IntrusivePtr<engine::Node>>& icons() const { return m_icons; }

private:
    int m_deadCreeps = 0;
    std::vector<int> m_thresholds;
    std::vector<IntrusivePtr<engine::Node>> m_icons;
};
