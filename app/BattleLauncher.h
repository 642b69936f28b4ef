// Opens a battle directly, as the level-loading screen does: counts the level's creeps, loads
// the level's atlases into a fresh image group and builds the battle scene.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleEnums.h"
#include "battle_ui/GameScene.h"

class BattleLauncher {
public:
    using UnitCounts = std::map<std::string, unsigned>;
    using Atlas = std::pair<std::string, std::string>;  // frame-list path, atlas name

    // The creeps each unit name brings to the level: the waves of the mode (a "griego_part"
    // template counts nine times), their named children, and the units those units summon.
    static UnitCounts countUnits(int levelIndex, GameMode mode);
    static unsigned total(const UnitCounts& counts);
    // The atlases a battle of the level needs: the level's own, the loading screen's shared
    // ones and the bundles of the counted units (a unit without a bundle gets one log line),
    // each name once.
    static std::vector<Atlas> atlases(int levelIndex, const UnitCounts& counts);

    // Pushes an image group (the battle scene pops it), loads the level's atlas, the loading
    // screen's shared atlases and the bundles of the counted units, then builds the scene and
    // hands it the creep count. Empty when the scene cannot be built.
    static IntrusivePtr<GameScene> open(int levelIndex, GameMode mode);

private:
    static void countUnitFile(UnitCounts& counts, const std::string& name);
};
