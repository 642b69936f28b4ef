/*
 * Loads the awards of each level into a map, then pays gems and stars when a battle ends. Gems are
 * paid for each finish that earned a star, while stars are added only as far as they beat the
 * level's stored best. Balances, the best results and the mark for the start gems all live in
 * BattleAccounts; the map here is filled by onCreate and only read afterwards.
 */
#include "battle/LevelParams.h"

#include <algorithm>
#include <string>

#include "battle/BattleAccounts.h"
#include "framework/loader/DocumentFile.h"
#include "framework/values/ValueRange.h"

namespace {
// User-data key; any value but 0 means the start gems have been granted.
constexpr const char* kRealGoldGranted = "award_was_obtained_for_real_default";
// Gems and stars an award may be; anything else is damage and reads as the default.
constexpr ValueRange<int> kGemsRange{0, 1000000};
constexpr ValueRange<int> kStarsRange{0, 100};
// Level indices the campaign can hold; the next index after the last must still be a number.
constexpr ValueRange<int> kLevelIndexRange{0, 1000};
}

void LevelParams::onCreate() {
    const auto realgold = loadDoc("ini/realgold.xml");
    const int startGems = checkedAttribute(realgold->document_element().child("default"), "value", 0, kGemsRange);
    const auto levels = loadDoc("ini/levels.xml");
    for (const pugi::xml_node& element : levels->document_element().children()) {
        if (element.type() != pugi::node_element) continue;
        // An entry whose index is out of range belongs to no level; an absent one is level 0.
        const int index = element.attribute("index") ? checkedAttribute(element, "index", -1, kLevelIndexRange) : 0;
        if (index < 0) continue;
        // A repeated index reuses the same entry, and since all five values are assigned, the
        // later element wins.
        Level& level = m_levels[index];
        level.awards[0] = checkedAttribute(element, "star1", 1, kGemsRange);
        level.awards[1] = checkedAttribute(element, "star2", 1, kGemsRange);
        level.awards[2] = checkedAttribute(element, "star3", 1, kGemsRange);
        level.hardAward = checkedAttribute(element, "starhard", 0, kGemsRange);
        level.hardStars = checkedAttribute(element, "starshard", 0, kStarsRange);
    }
    BattleAccounts& accounts = BattleAccounts::shared();
    // The mark is set even when the file grants 0 gems, so raising the amount later gives nothing
    // to a profile already marked.
    if (accounts.getInt(kRealGoldGranted, 0) == 0) {
        accounts.change(ScoreCounter::kGems, startGems, true);
        accounts.setInt(kRealGoldGranted, 1);
    }
}

// Returns null for an unknown level instead of adding an empty entry, as operator[] would.
const LevelParams::Level* LevelParams::find(int levelIndex) const {
    const auto it = m_levels.find(levelIndex);
    return it != m_levels.end() ? &it->second : nullptr;
}

// An unknown level or zero stars earns nothing. A hard battle pays one fixed sum whatever the
// stars; a normal one clamps them, so 5 stars would read awards[2].
unsigned LevelParams::getAwardGold(int levelIndex, int stars, bool hard) const {
    const Level* level = find(levelIndex);
    if (!level || stars == 0) return 0;
    if (hard) return static_cast<unsigned>(level->hardAward);
    return static_cast<unsigned>(level->awards[std::clamp(stars, 1, 3) - 1]);
}

int LevelParams::getMaxStars(int levelIndex, bool hard) const {
    const Level* level = find(levelIndex);
    if (!level) return 0;
    return hard ? level->hardStars : 3;
}

void LevelParams::onLevelFinished(int levelIndex, int stars, bool hard) {
    BattleAccounts& accounts = BattleAccounts::shared();
    accounts.change(ScoreCounter::kGems, static_cast<int>(getAwardGold(levelIndex, stars, hard)), true);
    if (stars == 0) return;
    // A hard win counts as the full normal result plus the hard stars, whatever stars were earned:
    // with hardStars 2 it is worth 3 + 2 = 5.
    if (hard) stars = getMaxStars(levelIndex, false) + getMaxStars(levelIndex, true);
    const std::string key = "levelstars_" + std::to_string(levelIndex);
    const int stored = accounts.getInt(key, 0);
    // Only the gain is credited: with 2 stored, a result of 3 adds 1 star and stores 3, while a
    // result of 1 adds none and keeps 2.
    const int improvement = std::max(stars - stored, 0);
    accounts.change(ScoreCounter::kStars, improvement, true);
    accounts.setInt(key, stored + improvement);
}

// Appends to the vector without clearing what the caller already has in it.
void LevelParams::fetch(std::vector<int>& levels) const {
    for (const auto& [index, level] : m_levels) levels.push_back(index);
}
