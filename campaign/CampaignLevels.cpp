/*
 * Decides which islands and levels exist and may be entered, from the level parameters, the count
 * of passed levels and the map files. Nothing is kept between calls; the island checks rest on
 * levelCount().
 */
#include "campaign/CampaignLevels.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "battle/LevelParams.h"
#include "engine/core/Log.h"
#include "framework/loader/DocumentFile.h"

int CampaignLevels::levelCount() {
    // Takes the last number as the highest, so fetch() must deliver them in ascending order. Gaps
    // count: levels 0, 1 and 4 give 5.
    std::vector<int> levels;
    LevelParams::shared().fetch(levels);
    return levels.empty() ? 0 : levels.back() + 1;
}

bool CampaignLevels::islandHasLevels(int island) { return island >= 0 && island * kLevelsPerIsland < levelCount(); }

bool CampaignLevels::isIslandOpen(int island, int passed) {
    return island <= islandOf(passed) && islandHasLevels(island);
}

// The smallest of the three limits wins, and the outer max keeps the result at 0 when there are no
// items or no levels.
int CampaignLevels::nextIsland(int passed, int islandItems) {
    const int lastWithLevels = std::max(0, islandOf(levelCount() - 1));
    return std::max(0, std::min({islandOf(passed), islandItems - 1, lastWithLevels}));
}

std::optional<int> CampaignLevels::levelPosition(const std::string& text) {
    int position = 0;
    const char* end = text.data() + text.size();
    // Comparing `stop` with the end refuses "12a"; a number too big for int comes back as an
    // error.
    const auto [stop, error] = std::from_chars(text.data(), end, position);
    if (text.empty() || error != std::errc() || stop != end || position < kFirstPosition || position > kLastPosition) {
        engine::log("campaign: level position [%s] is not a whole number in %d..%d", text.c_str(), kFirstPosition,
                    kLastPosition);
        return std::nullopt;
    }
    return position;
}

std::string CampaignLevels::mapFile(int level) { return "ini/maps/map" + std::to_string(level) + ".xml"; }

bool CampaignLevels::canLaunch(int level, int passed) {
    // A level equal to `passed` is the next one to play: with 3 passed, levels 0 to 3 may start.
    if (level < 0 || level > passed) {
        engine::log("campaign: level %d is locked (%d passed)", level, passed);
        return false;
    }
    if (!isFileExist(mapFile(level))) {
        engine::log("campaign: level %d has no map file %s", level, mapFile(level).c_str());
        return false;
    }
    return true;
}
