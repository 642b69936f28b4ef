// The campaign's rules of what may be opened: six levels an island, an island opens once every
// level before it is passed and only while ini/levels.xml holds its first level, and a level is
// launched only when it is unlocked and its map file exists.
#pragma once

#include <optional>
#include <string>

class CampaignLevels {
public:
    static constexpr int kLevelsPerIsland = 6;
    // The positions "game:" may name: -1 (the next level of the island) and 0..5.
    static constexpr int kFirstPosition = -1;
    static constexpr int kLastPosition = kLevelsPerIsland - 1;

    static int islandOf(int level) { return level / kLevelsPerIsland; }
    // The levels of the catalogue ini/levels.xml: its highest index + 1, 0 without one.
    static int levelCount();
    // The catalogue holds the island's first level.
    static bool islandHasLevels(int island);
    // Every level before the island is passed, and the island has levels of its own: with all
    // six levels of island 1 won, island 2 stays shut until its levels exist.
    static bool isIslandOpen(int island, int passed);
    // The island of the next level to play, within the island items and the islands with levels.
    static int nextIsland(int passed, int islandItems);
    // The position of "game:" + text: a whole number in -1..5; nothing (one log line) otherwise.
    static std::optional<int> levelPosition(const std::string& text);
    // The level may be played: not beyond the passed count, and its map file exists. Refused
    // with one log line naming the level.
    static bool canLaunch(int level, int passed);
    // The map file of the level, "ini/maps/map<N>.xml".
    static std::string mapFile(int level);
};
