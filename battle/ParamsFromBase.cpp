#include "battle/ParamsFromBase.h"

#include <utility>

#include "battle/GarageFactor.h"
#include "storage/DataBase.h"

namespace {

// Writes the cell into the value when the table holds it.
template <class T>
void readCell(const std::string& table, const char* column, int row, T& value) {
    const DataBase& base = DataBase::shared();
    if (base.isExist(table, column, row)) value = static_cast<T>(base.get<float>(table, column, row));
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
    if (!base.isExist(table, name, 0)) return;
    const int row = base.get<int>(table, name, 0);
    readCell(table, "health", row, health);
    readCell(table, "armor", row, armor);
    readCell(table, "electroResist", row, electroResist);
    readCell(table, "velocity", row, velocity);
    if (lifecost > 0) readCell(table, "lifecost", row, lifecost);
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
