/*
 * Builds the tower catalogue from `ini/towers.xml` and one unit file per tower level, then answers
 * queries by name and level. Loading takes two passes: `loadTower` stores raw figures while the
 * shared maxima grow, and `scaleDisplayValues` turns them into menu scales once every tower is in.
 * After that `checkAvailabledTowers` writes newly reached towers into the user data. A reload has
 * to go through `clear`, which drops both towers and maxima first; the reset hook registered in
 * `onCreate` does that. Most getters go through `query`, which handles unknown names in one place.
 */
#include "battle/mlTowersInfo.h"

#include <algorithm>

#include "battle/GarageFactor.h"
#include "engine/core/ClampedCast.h"
#include "engine/core/Log.h"
#include "framework/loader/DataPath.h"
#include "framework/loader/DocumentFile.h"
#include "framework/resources/Language.h"
#include "framework/values/StringUtils.h"
#include "framework/values/ValueConversions.h"
#include "framework/values/ValueRange.h"
#include "storage/ResetHooks.h"
#include "storage/UserData.h"

namespace {

// Stands in for the price of a level the list does not cover. It is a real number to the callers,
// so they can compare it with the player's money without a special case.
constexpr int kMissingCost = 9999999;
constexpr int kMissingLabCost = 999;
// Scales run from just above 1 to this.
constexpr float kTopScale = 10;

// What the catalogue's numbers may be; anything else is damage and reads as the default.
constexpr ValueRange<int> kPriceRange{0, 100000000};
constexpr ValueRange<float> kSellRateRange{0, 1};
constexpr ValueRange<int> kLevelCountRange{0, 1000};
constexpr ValueRange<float> kFigureRange{0, 1000000};

std::string towerFile(const std::string& name, int level) {
    return "ini/units/towers/" + name + std::to_string(level) + ".xml";
}

// The prices of a list, level 1 first; a price out of range is the price of a level not listed.
std::vector<int> readPrices(const pugi::xml_node& element, int missing) {
    std::vector<std::string> pieces;
    split(pieces, element.attribute("value").as_string(), ',');
    std::vector<int> values;
    for (const std::string& piece : pieces) {
        // Empty pieces are skipped and do not hold a place, so the position in the result counts
        // only the prices written. A price out of range does keep its place, filled with
        // `missing`, so the levels after it do not shift.
        if (!piece.empty()) values.push_back(checkedValue(element, "price", piece, strTo<int>(piece), missing, kPriceRange));
    }
    return values;
}

// The fallback is for an absent attribute only; text that is present goes to `strTo` without a
// range check.
template <class T>
T attr(const pugi::xml_node& element, const char* name, T fallback) {
    const pugi::xml_attribute attribute = element.attribute(name);
    return attribute ? strTo<T>(attribute.as_string()) : fallback;
}

// A missing child is no special case: pugixml returns a null node, which has no attributes, and
// the fallback comes back.
template <class T>
T valueOf(const pugi::xml_node& tower, const char* child, T fallback) {
    return attr(tower.child(child), "value", fallback);
}

template <class T>
T checkedValueOf(const pugi::xml_node& tower, const char* child, T fallback, ValueRange<T> range) {
    return checkedAttribute(tower.child(child), "value", fallback, range);
}

// One level's figures for the tower menus, before scaling.
struct LevelFigures {
    float damagePerSecond = 0;
    float radius = 0;
    float speed = 0;
};

// A cycle is one charging phase plus `charge_volume` shots spaced by `delay`, and `speed` counts
// cycles per second. With charging 1, delay 0.5, volume 4 and a hit of 20, the cycle is 3 seconds,
// the speed 0.333 and the damage 0.333 x 4 x 20 = 26.7 per second.
LevelFigures readFigures(const pugi::xml_node& root, const std::string& file) {
    const pugi::xml_node params = root.child("machine_unit").child("params");
    const pugi::xml_node readyfire = params.child("state_readyfire");
    const float delay = checkedAttribute(readyfire, "delay", 0.0f, kFigureRange);
    const float volume = checkedAttribute(readyfire, "charge_volume", 0.0f, kFigureRange);
    const float charging = checkedAttribute(params.child("state_charging"), "duration", 0.0f, kFigureRange);
    const pugi::xml_node positive = root.child("effects").child("positive");
    const auto effect = [&](const char* name) { return checkedAttribute(positive, name, 0.0f, kFigureRange); };
    // A hit is worth its direct damage plus each element's rate times its time, before any
    // resistance or critical: damage 10 with fire at 2 for 5 seconds counts as 20.
    const float hit = effect("damage") + effect("fireRate") * effect("fireTime") + effect("iceRate") * effect("iceTime") +
                      effect("electroRate") * effect("electroTime");

    LevelFigures figures;
    figures.radius = checkedAttribute(root, "radius", 0.0f, kFigureRange);
    const float cycle = charging + delay * volume;
    // The range lets no negative figure in, so the sum is 0 only when both parts are. The shot
    // rate then stays 0 instead of dividing by zero, and the damage per second follows it to 0.
    if (cycle == 0) {
        engine::log("tower file %s: no charging and no fire delay, shot rate read as 0", file.c_str());
    } else {
        figures.speed = 1 / cycle;
    }
    figures.damagePerSecond = figures.speed * volume * hit;
    return figures;
}

// v / maximum x 9 + 1; a zero maximum leaves the values as they are.
void scale(std::vector<float>& values, float maximum) {
    if (maximum == 0) return;  // every value is 0 as well, and stays so
    for (float& value : values) value = value / maximum * (kTopScale - 1) + 1;
}

// Levels count from 1 and the vector from 0. A level outside the list gives 0, which no scaled
// value can be, since those start at 1. The lower bound is tested before the cast, as a negative
// level would turn into a huge index.
float levelValue(const std::vector<float>& values, int level) {
    return level >= 1 && static_cast<size_t>(level) <= values.size() ? values[static_cast<size_t>(level - 1)] : 0;
}

}  // namespace

void mlTowersInfo::onCreate() {
    // The hook fetches the shared instance when it runs and captures nothing.
    ResetHooks::shared().add("mlTowersInfo", [] { mlTowersInfo::shared().clear(); });
    load();
    checkAvailabledTowers();
}

void mlTowersInfo::clear() {
    m_towers.clear();
    // The maxima only ever grow during loading, so an old, larger one would squeeze the new scales
    // if it were not reset.
    m_maxDamage = m_maxRadius = m_maxSpeed = 0;
    load();
    // Needed again after a reload, because the user data may now lack the upgrade levels this had
    // set.
    checkAvailabledTowers();
}

void mlTowersInfo::load() {
    const auto doc = loadDoc("ini/towers.xml");
    const pugi::xml_node root = doc->document_element();
    // Loading carries on after the log line: a null root has no children, so the loop does nothing
    // and queries answer as for unknown names.
    if (!root) engine::log("towers: cannot read ini/towers.xml, the catalogue is empty");
    int index = 0;
    for (const pugi::xml_node& element : root.children()) {
        // The index advances for every element, even one that `loadTower` rejects for lacking a
        // name, so indices may have gaps but keep the file's order.
        if (element.type() == pugi::node_element) loadTower(element, index++);
    }
    // Has to wait until all towers are read, because each scale is relative to the largest value
    // of any tower. It must also run once per load: a second pass would treat the scales as raw
    // values.
    scaleDisplayValues();
}

void mlTowersInfo::loadTower(const pugi::xml_node& element, int index) {
    const std::string name = element.attribute("name").as_string();
    if (name.empty()) return;
    towerInfo tower;
    tower.index = index;
    tower.costs = readPrices(element.child("cost"), kMissingCost);
    tower.costsLab = readPrices(element.child("costlab"), kMissingLabCost);
    tower.sellRate = checkedValueOf(element, "sell", 0.0f, kSellRateRange);
    tower.minlevel = checkedValueOf(element, "minlevel", 0, kLevelCountRange);
    tower.availabledForBuild = valueOf(element, "availabledForBuild", false);
    tower.desc = Language::shared().string(valueOf<std::string>(element, "desc", ""));
    const pugi::xml_node lab = element.child("laboratories_params");
    tower.labDamage = attr(lab, "dmg", 0);
    tower.labRadius = attr(lab, "rng", 0);
    tower.labSpeed = attr(lab, "spd", 0);
    // Fills the tower's vectors with raw figures for now and may raise the maxima.
    loadDisplayValues(name, tower);
    // A name that occurs twice keeps the later entry, index included.
    m_towers[name] = std::move(tower);
}

// Stops at the first missing file or past `maxlevel`, whichever comes first. Files for levels 1, 2
// and 4 with a `maxlevel` of 3 give two levels.
void mlTowersInfo::loadDisplayValues(const std::string& name, towerInfo& tower) {
    int maxlevel = 0;
    for (int level = 1;; ++level) {
        const std::string file = towerFile(name, level);
        if (!isSafeDataPath(file) || !isFileExist(file)) break;
        const auto doc = loadDoc(file);
        const pugi::xml_node root = doc->document_element();
        // Only the level 1 file decides how many levels there are; the attribute in later files is
        // ignored. If it is absent the limit is 0, and the tower gets no display values at all.
        if (level == 1) maxlevel = checkedAttribute(root, "maxlevel", 0, kLevelCountRange);
        if (level > maxlevel) break;
        const LevelFigures figures = readFigures(root, file);
        tower.damage.push_back(figures.damagePerSecond);
        tower.radius.push_back(figures.radius);
        tower.speed.push_back(figures.speed);
        m_maxDamage = std::max(m_maxDamage, figures.damagePerSecond);
        m_maxRadius = std::max(m_maxRadius, figures.radius);
        m_maxSpeed = std::max(m_maxSpeed, figures.speed);
    }
}

void mlTowersInfo::scaleDisplayValues() {
    const std::pair<const char*, float> maxima[] = {
        {"damage per second", m_maxDamage}, {"radius", m_maxRadius}, {"shot rate", m_maxSpeed}};
    for (const auto& [what, maximum] : maxima) {
        // An empty catalogue also has zero maxima, but that has been logged or is plain from the
        // file, so only a filled one is reported.
        if (maximum == 0 && !m_towers.empty()) engine::log("towers: every %s is 0, its scale is left unscaled", what);
    }
    for (auto& [name, tower] : m_towers) {
        scale(tower.damage, m_maxDamage);
        scale(tower.radius, m_maxRadius);
        scale(tower.speed, m_maxSpeed);
    }
}

void mlTowersInfo::checkAvailabledTowers() {
    UserData& data = UserData::shared();
    const int passed = data.level_getCountPassed();
    for (const auto& [name, tower] : m_towers) {
        // Only towers still below level 1 are written, so an upgrade already bought is not lowered
        // and repeated calls change nothing more. With 5 levels passed, a min level of 5 opens the
        // tower and 6 does not.
        if (tower.minlevel <= passed && data.tower_upgradeLevel(name) < 1) data.tower_upgradeLevel(name, 1);
    }
}

void mlTowersInfo::fetch(std::vector<std::string>& names) const {
    // The map is sorted by name, so the file's order has to be restored through the index: if "b"
    // comes before "a" in the file, the result is "b", "a".
    std::vector<std::pair<int, std::string>> ordered;
    for (const auto& [name, tower] : m_towers) ordered.emplace_back(tower.index, name);
    std::sort(ordered.begin(), ordered.end());
    names.clear();
    for (auto& [index, name] : ordered) names.push_back(std::move(name));
}

// The pointer goes into the map, whose entries do not move when others are added. It is valid
// until `clear` empties the map, so it should not be kept across a reset.
const mlTowersInfo::towerInfo* mlTowersInfo::info(const std::string& name) const {
    const auto it = m_towers.find(name);
    return it == m_towers.end() ? nullptr : &it->second;
}

// The result type is whatever `field` returns, and an unknown name gives that type's empty value:
// 0, false or an empty string. The template can be defined here because it is private and used
// only in this source file.
template <class F>
auto mlTowersInfo::query(const std::string& name, F field) const -> decltype(field(std::declval<const towerInfo&>())) {
    const towerInfo* tower = info(name);
    return tower ? field(*tower) : decltype(field(*tower))();
}

int mlTowersInfo::getCost(const std::string& name, int level) const {
    return query(name, [&](const towerInfo& tower) {
        const bool listed = level >= 1 && static_cast<size_t>(level) <= tower.costs.size();
        const int cost = listed ? tower.costs[static_cast<size_t>(level - 1)] : kMissingCost;
        const std::optional<float> factor = GarageFactor(name).of("cost");
        return factor ? engine::clampedCast<int>(static_cast<float>(cost) * *factor) : cost;
    });
}

int mlTowersInfo::getCostLab(const std::string& name, int level) const {
    return query(name, [&](const towerInfo& tower) {
        const bool listed = level >= 1 && static_cast<size_t>(level) <= tower.costsLab.size();
        return listed ? tower.costsLab[static_cast<size_t>(level - 1)] : kMissingLabCost;
    });
}

int mlTowersInfo::getSellCost(const std::string& name, int level) const {
    return query(name, [&](const towerInfo& tower) {
        // A negative level is raised to 0 before the cast, since it would otherwise become a huge
        // number and count every price. A level past the list counts the whole list.
        const size_t count = std::min(tower.costs.size(), static_cast<size_t>(std::max(level, 0)));
        // Prices may reach 100000000, so 22 of them would already overflow a 32-bit int; the sum
        // is kept wider and clamped at the end. Prices 100, 150 and 200 at level 2 with a sell
        // rate of 0.5 give 125.
        long long paid = 0;
        for (size_t i = 0; i < count; ++i) paid += tower.costs[i];
        return engine::clampedCast<int>(static_cast<float>(paid) * tower.sellRate);
    });
}

bool mlTowersInfo::isAvailabledForBuild(const std::string& name) const {
    return query(name, [](const towerInfo& tower) { return tower.availabledForBuild; });
}

// This and the two getters below return menu scales, not raw figures; for the radius,
// `radiusInPixels` gives the raw value back.
float mlTowersInfo::get_dmg(const std::string& name, int level) const {
    return query(name, [&](const towerInfo& tower) { return levelValue(tower.damage, level); });
}

float mlTowersInfo::get_rng(const std::string& name, int level) const {
    return query(name, [&](const towerInfo& tower) { return levelValue(tower.radius, level); });
}

float mlTowersInfo::get_spd(const std::string& name, int level) const {
    return query(name, [&](const towerInfo& tower) { return levelValue(tower.speed, level); });
}

std::string mlTowersInfo::get_desc(const std::string& name) const {
    return query(name, [](const towerInfo& tower) { return tower.desc; });
}

float mlTowersInfo::radiusInPixels(const std::string& name, int level) const {
    const float scaleValue = get_rng(name, level);
    // A scale of 5.5 with a maximum of 200 gives 4.5 x 200 / 9 = 100. The zero test catches an
    // unknown tower or level, which would otherwise come out negative, at about -22 for the same
    // maximum.
    return scaleValue == 0 ? 0 : (scaleValue - 1) * m_maxRadius / (kTopScale - 1);
}

// The lab figures come straight from `laboratories_params` and hold for the tower as a whole, so
// they take no level and are not scaled.
int mlTowersInfo::get_dmg_forlab(const std::string& name) const {
    return query(name, [](const towerInfo& tower) { return tower.labDamage; });
}

int mlTowersInfo::get_rng_forlab(const std::string& name) const {
    return query(name, [](const towerInfo& tower) { return tower.labRadius; });
}

int mlTowersInfo::get_spd_forlab(const std::string& name) const {
    return query(name, [](const towerInfo& tower) { return tower.labSpeed; });
}

int mlTowersInfo::get_dmg_add(const std::string& name) const {
    return query(name, [](const towerInfo& tower) { return tower.damageAdd; });
}

int mlTowersInfo::get_spd_add(const std::string& name) const {
    return query(name, [](const towerInfo& tower) { return tower.speedAdd; });
}

int mlTowersInfo::get_rng_add(const std::string& name) const {
    return query(name, [](const towerInfo& tower) { return tower.radiusAdd; });
}

int mlTowersInfo::get_crit_add(const std::string& name) const {
    return query(name, [](const towerInfo& tower) { return tower.critAdd; });
}

int mlTowersInfo::get_critvalue_add(const std::string& name) const {
    return query(name, [](const towerInfo& tower) { return tower.critvalueAdd; });
}
