#include "battle/ParamsFromBase.h"

#include <optional>
#include <type_traits>
#include <utility>

#include "battle/GarageFactor.h"
#include "engine/core/Log.h"
#include "storage/DataBase.h"

namespace {

// What a cell may set: figures (times, radii, damage, health, rates) and counts; a cell outside
// its range, or without a number, leaves the unit's own value.
constexpr ValueRange<float> kFigureRange{0, 1e9f};
constexpr ValueRange<float> kCountRange{0, 1000000};

// Writes the cell into the value when the table holds a number the value can take.
template <class T>
void readCell(const std::string& table, const char* column, int row, T& value) {
    const ValueRange<float> range = std::is_integral_v<T> ? kCountRange : kFigureRange;
    if (const std::optional<float> cell = DataBase::shared().number(table, column, row, range))
        value = static_cast<T>(*cell);
}

}  // namespace

void ParamsFromBase::applyAsTower(const std::string& name, int level) {
    const int row = level - 1;
    const std::pair<const char*, float ParamsFromBase::*> columns[] = {
        {"fightdelay", &ParamsFromBase::fireDelay},     {"charging", &ParamsFromBase::chargingDuration},
        {"radius", &ParamsFromBase::radius},            {"damage", &ParamsFromBase::damage},
        {"electroRate", &ParamsFromBase::electroRate},  {"electroTime", &ParamsFromBase::electroTime},
        {"iceRate", &ParamsFromBase::iceRate},          {"iceTime", &ParamsFromBase::iceTime},
        {"fireRate", &ParamsFromBase::fireRate},        {"fireTime", &ParamsFromBase::fireTime},
        {"velocityRate", &ParamsFromBase::velocityRate}, {"velocityTime", &ParamsFromBase::velocityTime},
    };
    for (const auto& [column, field] : columns) readCell(name, column, row, this->*field);
    readCell(name, "charge_volume", row, chargeVolume);
}

void ParamsFromBase::applyAsCreep(const std::string& name) {
    const std::string table = "creeps";
    const DataBase& base = DataBase::shared();
    // A creep's column holds the number of its row; one that holds nothing is damaged.
    if (base.isExist(table, name) && !base.isExist(table, name, 0))
        engine::log("%s: no row number, the creep keeps the numbers of its file", base.describeCell(table, name, 0).c_str());
    const std::optional<float> row = base.number(table, name, 0, kCountRange);
    if (!row) return;
    const int at = static_cast<int>(*row);
    readCell(table, "health", at, health);
    readCell(table, "armor", at, armor);
    readCell(table, "electroResist", at, electroResist);
    readCell(table, "velocity", at, velocity);
    if (lifecost > 0) readCell(table, "lifecost", at, lifecost);
}

void ParamsFromBase::applyUpgrades(const std::string& name) {
    const GarageFactor garage(name);
    if (const auto factor = garage.of("damage")) damage *= *factor;
    if (const auto factor = garage.of("rate")) {
        fireDelay *= *factor;
        chargingDuration *= *factor;
    }
    if (const auto factor = garage.of("radius")) radius *= *factor;
    if (const auto factor = garage.of("iceRate")) iceRate *= *factor;
}

void ParamsFromBase::applyGear(const TowerGearPowers& gear) {
    damage *= gear.damage;
    electroRate *= gear.damage;
    fireRate *= gear.damage;
    radius *= gear.radius;
    // A rate of 0 or below is damage in the gear's tables; the tower then shoots as it did.
    if (gear.rate > 0) {
        fireDelay /= gear.rate;
        chargingDuration /= gear.rate;
    }
    crit += gear.crit;
    critvalue *= gear.critvalue;
}
