/*
 * Sells bonus items and their levels for gems, with prices read from DataBase and the stock and
 * levels kept in UserData. Both purchases run the same way: look up a price, compare it with the
 * gems held, grant, then charge, so a refusal changes nothing. A bought level also sets the level
 * macros again.
 */
#include "gear/ItemShopStock.h"

#include <algorithm>

#include "battle/ScoreCounter.h"
#include "framework/loader/xmlLoader.h"
#include "storage/DataBase.h"
#include "storage/UserData.h"

namespace {

const std::string kLevelKey = "GarageUnitLevel";
const std::string kAwardKey = "ItemShop_award";
constexpr ValueRange<float> kPriceRange{0, 1e9f};
constexpr ValueRange<float> kLevelRange{0, 1000};

// A missing value stays missing instead of becoming a price of 0; a fraction is cut, so 99.9 gives
// 99.
std::optional<int> cell(const std::string& table, const std::string& column, int row, ValueRange<float> range) {
    const std::optional<float> value = DataBase::shared().number(table, column, row, range);
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

}  // namespace

const std::vector<std::string>& ItemShopStock::shopItems() {
    static const std::vector<std::string> items{"bonusitem_lighting", "bonusitem_firerain", "bonusitem_firebomb", "bonusitem_icebomb"};
    return items;
}

const std::vector<std::string>& ItemShopStock::startingStock() {
    static const std::vector<std::string> items{"bonusitem_lighting", "bonusitem_dynamit", "bonusitem_landmine",
                                                "bonusitem_firerain", "bonusitem_firebomb", "bonusitem_icebomb"};
    return items;
}

std::optional<int> ItemShopStock::packCost(const std::string& name, int count) {
    if (count != 1 && count != 5 && count != 10) return std::nullopt;
    // One item reads "cost", five read "cost5", both in row 0; levelCost takes the later rows of
    // "cost".
    return cell(name, count < 2 ? "cost" : "cost" + toStr(count), 0, kPriceRange);
}

std::optional<int> ItemShopStock::maxLevel(const std::string& name) { return cell(name, "maxlevel", 0, kLevelRange); }

std::optional<int> ItemShopStock::levelCost(const std::string& name, int level) {
    const std::optional<int> levels = maxLevel(name);
    // With a maxlevel of 4, levels 1, 2 and 3 can have a price. Level 0 must be refused here,
    // because its row holds the price of a single item.
    if (!levels || level < 1 || level >= *levels) return std::nullopt;
    return cell(name, "cost", level, kPriceRange);
}

int ItemShopStock::level(const std::string& name) { return std::max(UserData::shared().get<int>(kLevelKey + name, 0), 0); }

ItemShopStock::Result ItemShopStock::buy(const std::string& name, int count) {
    const std::optional<int> price = packCost(name, count);
    if (!price) return Result::kNotForSale;
    ScoreCounter& scores = ScoreCounter::shared();
    if (scores.getMoney(ScoreCounter::kGems) < *price) return Result::kNoGems;
    UserData::shared().bonusitem_add(name, count);
    scores.subMoney(ScoreCounter::kGems, *price, true);
    return Result::kDone;
}

ItemShopStock::Result ItemShopStock::buyLevel(const std::string& name, int wanted) {
    const std::optional<int> price = levelCost(name, wanted);
    // Levels go one at a time: from level 1 a player may buy 2, but 3 is refused even when it has
    // a price.
    if (!price || wanted != level(name) + 1) return Result::kNotForSale;
    ScoreCounter& scores = ScoreCounter::shared();
    if (scores.getMoney(ScoreCounter::kGems) < *price) return Result::kNoGems;
    UserData::shared().write(kLevelKey + name, wanted);
    scores.subMoney(ScoreCounter::kGems, *price, true);
    initializeMacroses();
    return Result::kDone;
}

// Items without a price do not count: with 50 gems and prices of 30, 50, 80 and none, the result
// is 2.
int ItemShopStock::affordable(int gems) {
    return static_cast<int>(std::count_if(shopItems().begin(), shopItems().end(), [gems](const std::string& name) {
        const std::optional<int> price = packCost(name, 1);
        return price && *price <= gems;
    }));
}

void ItemShopStock::initializeMacroses() {
    UserData& data = UserData::shared();
    // Read before the flag is set, so the starting stock is given once per store, however often
    // buyLevel comes back here.
    const bool awarded = data.get<bool>(kAwardKey, false);
    data.write(kAwardKey, true);
    // An item the shop sells must be in this list too, or its macro would keep the old level after
    // a purchase.
    for (const std::string& name : startingStock()) {
        xmlLoader::macros::set(name + "_level", toStr(level(name)));
        if (!awarded) data.bonusitem_add(name, kStartingCount);
    }
    if (!awarded) data.save();
}
