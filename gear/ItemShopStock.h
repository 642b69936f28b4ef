// The item shop's rules: prices of bonus-item packs and levels, buying them, the starting stock
// and the "_level" macros the bonus-item descriptions read.
#pragma once

#include <optional>
#include <string>
#include <vector>

class ItemShopStock {
public:
    enum class Result { kDone, kNotForSale, kNoGems };

    // The items the shop sells, and the six of the starting stock.
    static const std::vector<std::string>& shopItems();
    static const std::vector<std::string>& startingStock();
    static constexpr int kStartingCount = 10;

    // Gems for a pack of one, five or ten (columns "cost", "cost5", "cost10", row 0); nothing
    // when the cell is missing: the pack is not for sale.
    static std::optional<int> packCost(const std::string& name, int count);
    // Gems for reaching the level (column "cost", row level) when the item has levels and the
    // level is one the shop offers (1 … maxlevel − 1); nothing otherwise.
    static std::optional<int> levelCost(const std::string& name, int level);
    // The levels the item has ("maxlevel", row 0), nothing when missing.
    static std::optional<int> maxLevel(const std::string& name);
    // The item's bought level (the garage key it shares).
    static int level(const std::string& name);

    static Result buy(const std::string& name, int count);
    // Only the next level and only one the shop offers.
    static Result buyLevel(const std::string& name, int level);
    // The shop's items whose single price the gems pay for (the shop badge).
    static int affordable(int gems);

    // Sets "<name>_level" for the starting-stock items and gives the starting stock once.
    static void initializeMacroses();
};
