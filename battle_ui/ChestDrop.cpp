/*
 * Counts kills against one drawn threshold and asks the installed hook for a chest when it is
 * reached.
 */
#include "battle_ui/ChestDrop.h"

#include "engine/sprites/PictureRandom.h"

void ChestDrop::drawThreshold(unsigned creepsOnLevel) {
    m_deadCreeps = 0;
    m_thresholds.clear();
    // Both bounds are cut to whole numbers: 10 creeps give 2 and 7, and a single creep gives 0 and
    // 0, which the first kill meets.
    const int low = static_cast<int>(static_cast<float>(creepsOnLevel) * 0.25f);
    const int high = static_cast<int>(static_cast<float>(creepsOnLevel) * 0.25f * 3.0f);
    m_thresholds.push_back(engine::PictureRandom::global().intInRange(low, high));
}

void ChestDrop::onCreepKilled(const ChestDropHook::Site& site) {
    // The first level teaches the battle; it drops no chests.
    if (site.levelIndex == 0) return;
    ++m_deadCreeps;
    if (m_thresholds.empty() || m_thresholds.front() > m_deadCreeps) return;
    // Removed before the hook is looked up, so without a hook the battle's one drop is used up.
    m_thresholds.erase(m_thresholds.begin());
    ChestDropHook* hook = ChestDropHook::current();
    if (!hook) return;
    if (IntrusivePtr<engine::Node> icon = hook->dropChest(site)) m_icons.push_back(icon);
}
