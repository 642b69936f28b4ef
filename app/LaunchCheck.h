// What must hold before a run starts, so that a run with bad content stops at once with one
// clear line instead of opening an empty battle that never ends. Each check gives that line,
// or nothing when all is well.
#pragma once

#include <string>
#include <vector>

#include "battle/BattleEnums.h"

class LaunchCheck {
public:
    // Every resource root is a folder that holds something.
    static std::string resourceRoots(const std::vector<std::string>& roots);
    // The level's map file exists under the engine's resource roots, parses, and has waves for
    // the mode. (The battle itself opens any map and logs what is missing.)
    static std::string level(int levelIndex, GameMode mode);

private:
    // "ini/maps/map<N>.xml".
    static std::string mapFile(int levelIndex);
};
