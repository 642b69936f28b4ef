// The garage's rules: the seven upgrade lines, their levels and prices, and buying the next level.
#pragma once

#include <optional>
#include <string>
#include <vector>

class Garage {
public:
    static constexpr int kLevels = 4;
    enum class Result { kDone, kRefused, kNoGems };

    // Towers then bonus items, in the order the garage shows them.
    static const std::vector<std::string>& names();
    // The stored level of the line, kept within 0 … kLevels.
    static int level(const std::string& name);
    // Gems for that level of the line (table "upgrade_cost", row level - 1); a missing cell
    // makes the level free.
    static int cost(const std::string& name, int level);
    // Buys the next level of the slot's line: only a slot of the list and only the level after
    // the bought one; otherwise refused and nothing changes. kNoGems opens the store.
    static Result train(int slot, int level);
    // The lines whose next level the gems pay for (the garage badge).
    static int affordable(int gems);
    // The number after the first `skip` characters of a node name, when there is one: the
    // slot buttons take their slot and level from their names.
    static std::optional<int> indexIn(const std::string& nodeName, size_t skip);
};
