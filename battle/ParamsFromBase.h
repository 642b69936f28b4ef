// The numbers of a tower or creep that the game database and the garage upgrades set when the unit is created.
#pragma once

#include <string>

#include "battle/TowerGearSource.h"

// A unit fills this with the values of its own file, applies the database and the upgrades,
// then takes the values back: whatever the tables do not hold stays as the file gave it.
struct ParamsFromBase {
    // The machine's timing.
    float fireDelay = 0;
    int chargeVolume = 0;
    float chargingDuration = 0;
    float radius = 0;
    // The positive effect values.
    float damage = 0;
    float electroRate = 0;
    float electroTime = 0;
    float iceRate = 0;
    float iceTime = 0;
    float fireRate = 0;
    float fireTime = 0;
    float velocityRate = 0;
    float velocityTime = 0;
    float crit = 0;
    float critvalue = 1;
    // A creep's default health (also its maximum and current health), resistances, velocity
    // (default and current) and the lives it takes.
    float health = 0;
    float armor = 0;
    float electroResist = 0;
    float velocity = 0;
    int lifecost = 0;

    // Table <name>, row level - 1: every column present overrides the value of the same name
    // ("fightdelay" the fire delay, "charge_volume" the charge volume, "charging" the charging
    // duration).
    void applyAsTower(const std::string& name, int level);
    // The cell of column <name> at row 0 of table "creeps" names the row of the creep's
    // "health", "armor", "electroResist", "velocity" and "lifecost"; a creep that takes no lives
    // keeps taking none.
    void applyAsCreep(const std::string& name);
    // The garage factors of the unit (GarageFactor): "damage" scales the damage, "rate" the fire
    // delay and charging duration, "radius" the radius and "iceRate" the ice rate.
    void applyUpgrades(const std::string& name);
    // The gear of the tower type: its damage, shock and burn rates and its radius are
    // multiplied, its fire delay and charging divided by the rate factor, the critical chance
    // raised and the critical multiplier multiplied.
    void applyGear(const TowerGearPowers& gear);
};
