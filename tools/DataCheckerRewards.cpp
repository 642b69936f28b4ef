// The data checker's rules for the rewards: the chest table (ini/chest.xml), the reward wheels
// ("roulettelayer" descriptions) and the reward-video offers ("rwo_node").
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/DataChecker.h"

namespace fs = std::filesystem;

namespace tools {

namespace {

// The type names the game books for rewards.
const std::set<std::string> kRewardTypes = {"reward", "award", "rewarditem", "awarditem", "rewardchest"};
const std::set<std::string> kOfferCurrencies = {"gems", "silver", "gold"};

// The value of a paramcollection entry, or "" when it has none.
std::string paramOf(pugi::xml_node params, const char* name) {
    // The first entry that matches wins. An entry is matched by its name attribute, or by its
    // element name when that attribute is absent or empty, so <entry name="count" value="5"/> and
    // <count>5</count> both give "5" for "count".
    for (pugi::xml_node entry : params.children()) {
        if (entry.type() != pugi::node_element) continue;
        const std::string key = *entry.attribute("name").value() ? entry.attribute("name").value() : entry.name();
        if (key == name) return *entry.attribute("value").value() ? entry.attribute("value").value() : entry.text().as_string();
    }
    return "";
}

// The names of a comma-separated list.
std::vector<std::string> namesOf(const std::string& list) {
    std::vector<std::string> names;
    std::stringstream items(list);
    // Empty pieces are dropped but spaces are kept: "a,,b" gives a and b, while "a, b" gives a and
    // " b", which then matches no bonus item.
    for (std::string name; std::getline(items, name, ',');)
        if (!name.empty()) names.push_back(name);
    return names;
}

}  // namespace

// The bonus items of the game: their unit files ini/units/bonusitem_*.xml.
std::set<std::string> DataChecker::bonusItems() const {
    std::set<std::string> items;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty set instead of an
    // exception. Every name in an item reward is then reported as unknown, and checkItemsRewarded
    // has nothing to ask for.
    for (const auto& entry : fs::directory_iterator(fs::path(m_root) / "ini/units", error)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".xml" && stem.starts_with("bonusitem_")) items.insert(stem);
    }
    return items;
}

// Every bonus item can be found in a chest and won on a wheel, not only bought.
void DataChecker::checkItemsRewarded(const std::string& file, const std::set<std::string>& rewarded,
                                     const std::string& where) {
    // Goes through the bonus items, not the rewarded names, so a name in the rewarded set that is
    // no bonus item has no effect here.
    for (const std::string& item : bonusItems())
        if (!rewarded.count(item)) report(file, {}, "bonus item " + item + " is in no " + where);
}

void DataChecker::checkRewards() {
    // Both members gather results over all wheels of one run, so they must be emptied before the
    // walk or a second run would count the items of the first.
    m_wheelItems.clear();
    m_wheelFile.clear();
    checkChests();
    std::error_code error;
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(m_root) / "ini", error))
        if (entry.is_regular_file() && entry.path().extension() == ".xml")
            files.push_back(fs::relative(entry.path(), m_root).generic_string());
    // Directory order is unspecified. Sorting keeps the reports in the same order on each run and
    // settles which file m_wheelFile ends up naming: the last one in this order that holds a
    // wheel.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        pugi::xml_document doc;
        if (!doc.load_file((fs::path(m_root) / file).c_str())) continue;  // reported with the others
        checkRewardDescriptions(file, doc.document_element());
    }
    // Runs after the whole walk because an item needs to be on just one wheel, whichever file that
    // is in. Without a wheel in the data the name stays empty and no item is asked for.
    if (!m_wheelFile.empty()) checkItemsRewarded(m_wheelFile, m_wheelItems, "wheel");
}

void DataChecker::checkRewardDescriptions(const std::string& file, pugi::xml_node node) {
    const std::string type = node.attribute("type").value();
    if (type == "roulettelayer") checkWheel(file, node);
    if (type == "rwo_node") checkOffer(file, node);
    // The descent goes on below a wheel or an offer too, so one nested at any depth is found.
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element) checkRewardDescriptions(file, child);
}

void DataChecker::checkReward(const std::string& file, pugi::xml_node reward, std::set<std::string>* items) {
    const std::string type = reward.attribute("type").value();
    if (!kRewardTypes.count(type)) {
        report(file, reward, "reward type '" + type + "' is no reward the game books");
        // The amounts and item names of an unknown type are not looked at, so it yields one
        // report.
        return;
    }
    if (type == "rewarditem" || type == "awarditem") checkRewardedItems(file, reward, items);
    // An absent amount is accepted, and so is 0; a report needs a present attribute with a
    // negative value.
    for (const char* amount : {"gems", "crystal", "gold", "silver", "count"})
        if (pugi::xml_attribute value = reward.attribute(amount); value && value.as_int() < 0)
            report(file, reward, std::string(amount) + " must not be below 0");
}

// A granted item adds to the stock of that name, which the box and the shop read under the
// bonus item's own name; its picture is images::items/<name>_1.png.
void DataChecker::checkRewardedItems(const std::string& file, pugi::xml_node reward, std::set<std::string>* items) {
    const std::set<std::string> known = bonusItems();
    for (const std::string& name : namesOf(reward.attribute("name").value())) {
        if (!known.count(name)) report(file, reward, "'" + name + "' is no bonus item (ini/units/" + name + ".xml)");
        else if (!exists("src/art/images/items/" + name + "_1.svg"))
            report(file, reward, "bonus item " + name + " has no picture src/art/images/items/" + name + "_1.svg");
        // Unknown names are collected too; that does not disturb checkItemsRewarded, which looks
        // up known items only.
        if (items) items->insert(name);
    }
}

void DataChecker::checkChests() {
    const std::string file = "ini/chest.xml";
    if (!exists(file)) return;
    Doc doc;
    if (!load(file, doc)) return;
    const pugi::xml_node chests = doc.top().child("chests");
    std::set<int> indices;
    std::set<std::string> items;
    std::vector<std::pair<int, int>> ranges;
    for (pugi::xml_node chest : chests.children()) {
        if (chest.type() != pugi::node_element) continue;
        const int index = chest.attribute("index").as_int();
        // A missing index reads as 0, so such an entry stands for rarity 0 and clashes with
        // another entry of index 0.
        if (!indices.insert(index).second) report(file, chest, "index " + std::to_string(index) + " is used twice");
        if (chest.attribute("time").as_int() < 0) report(file, chest, "time must not be below 0");
        // Written as a negation so that NaN fails as well; a missing probability reads as 0 and is
        // reported.
        if (!(chest.attribute("probability").as_float() > 0)) report(file, chest, "probability must be above 0");
        const int low = chest.attribute("level_l").as_int(), high = chest.attribute("level_r").as_int();
        if (low > high) report(file, chest, "level_l must not exceed level_r");
        // A reversed range is kept but covers nothing: no level is both at least 5 and at most 3.
        ranges.emplace_back(low, high);
        for (pugi::xml_node reward : chest.child("rewards").children())
            if (reward.type() == pugi::node_element) checkReward(file, reward, &items);
    }
    checkItemsRewarded(file, items, "chest");
    if (!indices.count(0)) report(file, chests, "no entry for rarity 0 (the rarity of a level no entry allows)");
    // Every level after the first drops a chest; its rarity is drawn among the entries covering it.
    const int levels = levelCount();
    // Levels count from 0 and the first is skipped: with 3 levels, 1 and 2 are checked. Both ends
    // of a range belong to it, so 1 to 2 covers both.
    for (int level = 1; level < levels; ++level) {
        const bool covered = std::any_of(ranges.begin(), ranges.end(),
                                         [level](const auto& range) { return range.first <= level && level <= range.second; });
        if (!covered) report(file, chests, "no entry covers level " + std::to_string(level));
    }
}

void DataChecker::checkWheel(const std::string& file, pugi::xml_node wheel) {
    m_wheelFile = file;
    const pugi::xml_attribute count = wheel.attribute("count_rewards");
    const int sectors = count ? count.as_int() : 8;
    // The sectors must be whole degrees wide: the default 8 gives 45, while 7 leaves a remainder
    // of 3. The lower bound is tested first, which keeps 0 out of the modulo.
    if (sectors < 1 || sectors > 360 || 360 % sectors != 0) {
        report(file, wheel, "count_rewards " + std::to_string(sectors) + " must divide 360");
        return;
    }
    int entries = 0;
    for (pugi::xml_node reward : wheel.child("rewards").children()) {
        if (reward.type() != pugi::node_element) continue;
        ++entries;
        checkReward(file, reward, &m_wheelItems);
        // A missing weight counts as 100 and passes.
        for (const char* weight : {"probability", "probability_premium"})
            if (reward.attribute(weight).as_float(100) < 0) report(file, reward, std::string(weight) + " must not be below 0");
    }
    if (entries == 0) report(file, wheel, "rewards needs at least one entry");
    pugi::xml_node sectorsNode;
    // Only direct children are searched, and the last one named wheel is taken.
    for (pugi::xml_node node : wheel.child("children").children())
        if (std::strcmp(node.attribute("name").value(), "wheel") == 0) sectorsNode = node;
    if (!sectorsNode) {
        report(file, wheel, "no node named wheel");
        return;
    }
    std::set<std::string> names;
    for (pugi::xml_node node : sectorsNode.child("children").children()) names.insert(node.attribute("name").value());
    // Sector nodes are named by number from 0, so 8 sectors need "0" to "7"; further children are
    // ignored.
    for (int sector = 0; sector < sectors; ++sector)
        if (!names.count(std::to_string(sector))) report(file, sectorsNode, "no sector node named " + std::to_string(sector));
}

void DataChecker::checkOffer(const std::string& file, pugi::xml_node offer) {
    const pugi::xml_node params = offer.child("paramcollection");
    // A missing or non-numeric duration converts to 0 and is reported, as is such a count below.
    if (!(std::atof(paramOf(params, "duration").c_str()) > 0)) report(file, offer, "duration must be above 0");
    if (!kOfferCurrencies.count(paramOf(params, "score"))) report(file, offer, "score must be gems, silver or gold");
    if (std::atoi(paramOf(params, "count").c_str()) <= 0) report(file, offer, "count must be above 0");
}

}  // namespace tools
