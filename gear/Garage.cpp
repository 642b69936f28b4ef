/*
 * Keeps no progress of its own: levels live in the user store under one key per line, prices come
 * from a data table and gems from the score counter. A purchase checks slot, level and balance in
 * that order before it writes anything.
 */
#include "gear/Garage.h"

#include <algorithm>
#include <cstdlib>

#include "battle/ScoreCounter.h"
#include "storage/DataBase.h"
#include "storage/UserData.h"

namespace {

const std::string kLevelKey = "GarageUnitLevel";
constexpr ValueRange<float> kPriceRange{0, 1e9f};

}  // namespace

const std::vector<std::string>& Garage::names() {
    static const std::vector<std::string> lines{"scorp", "cannon", "tesla", "mortar", "freeze", "bonusitem_dynamit", "bonusitem_landmine"};
    return lines;
}

int Garage::level(const std::string& name) { return std::clamp(UserData::shared().get<int>(kLevelKey + name, 0), 0, kLevels); }

int Garage::cost(const std::string& name, int level) {
    // Levels count from 1 and rows from 0, so level 1 reads row 0.
    return static_cast<int>(DataBase::shared().number("upgrade_cost", name, level - 1, kPriceRange).value_or(0));
}

Garage::Result Garage::train(int slot, int level) {
    if (slot < 0 || slot >= static_cast<int>(names().size())) return Result::kRefused;
    const std::string& name = names()[slot];
    // With level 2 stored only 3 passes; with 4 stored the next would be 5, above kLevels.
    if (level < 1 || level > kLevels || level != Garage::level(name) + 1) return Result::kRefused;
    const int price = cost(name, level);
    ScoreCounter& scores = ScoreCounter::shared();
    if (scores.getMoney(ScoreCounter::kGems) < price) return Result::kNoGems;
    UserData::shared().write(kLevelKey + name, level);
    // The balance's own save keeps the level too.
    scores.subMoney(ScoreCounter::kGems, price, true);
    return Result::kDone;
}

int Garage::affordable(int gems) {
    return static_cast<int>(std::count_if(names().begin(), names().end(), [gems](const std::string& name) {
        const int bought = level(name);
        // Each line is judged against the full gems: with 100 gems, two lines at 80 both count.
        return bought < kLevels && cost(name, bought + 1) <= gems;
    }));
}

std::optional<int> Garage::indexIn(const std::string& nodeName, size_t skip) {
    if (nodeName.size() <= skip) return std::nullopt;
    const std::string digits = nodeName.substr(skip);
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 10);
    // "12a" stops at the letter and is refused, as is text without digits. The upper limit also
    // catches overflow, where strtol returns LONG_MAX.
    if (end == digits.c_str() || *end != '\0' || value < 0 || value > 1000000) return std::nullopt;
    return static_cast<int>(value);
}
