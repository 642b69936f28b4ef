// Unit: the numbers that the game database, the player's garage upgrades and a tower's gear set
// when a tower or creep is created (the database over the unit file, the garage over both, the
// gear over all).
#include "battle/Unit.h"
#include "battle/mlEffect.h"

// Reads the unit's present numbers, lets the database change them and writes them back, so a
// number the database leaves alone keeps its value. Towers are looked up by name and level, creeps
// by name only; other types are left untouched.
void Unit::applyParamsFromBase() {
    if (m_type != kUnitTypeTower && m_type != kUnitTypeCreep) return;
    ParamsFromBase params = currentParams();
    if (m_type == kUnitTypeTower) {
        params.applyAsTower(getName(), static_cast<int>(m_level));
    } else {
        params.applyAsCreep(getName());
    }
    takeParams(params);
}

// Starts from the numbers the unit has now, so it belongs after applyParamsFromBase, and a second
// call would work on values already upgraded. Gear comes last and for towers only.
void Unit::applyUpgrades() {
    ParamsFromBase params = currentParams();
    params.applyUpgrades(getName());
    if (m_type == kUnitTypeTower) params.applyGear(TowerGearSource::of(getName()));
    takeParams(params);
}

ParamsFromBase Unit::currentParams() const {
    ParamsFromBase params;
    params.fireDelay = getFireDelay();
    params.chargeVolume = getChargeVolume();
    params.chargingDuration = getChargingDuration();
    params.radius = m_radius;
    params.health = m_defaultHealth;
    params.velocity = m_mover.getDefaultVelocity();
    params.lifecost = m_lifeCost;
    // Without an mlEffect these fields keep the defaults of ParamsFromBase; takeParams makes the
    // same test, so those defaults are not written to the unit. A field added here must be added
    // there too, or its change is lost.
    if (const mlEffect* effect = getEffect()) {
        const mlEffect::Positive& hit = effect->positive;
        params.damage = hit.damage;
        params.electroRate = hit.electroRate;
        params.electroTime = hit.electroTime;
        params.iceRate = hit.iceRate;
        params.iceTime = hit.iceTime;
        params.fireRate = hit.fireRate;
        params.fireTime = hit.fireTime;
        params.velocityRate = hit.velocityRate;
        params.velocityTime = hit.velocityTime;
        params.crit = hit.crit;
        params.critvalue = hit.critvalue;
        params.armor = hit.armor;
        params.electroResist = hit.electroResist;
    }
    return params;
}

void Unit::takeParams(const ParamsFromBase& params) {
    setFireDelay(params.fireDelay);
    if (params.chargeVolume != getChargeVolume()) setChargeVolume(params.chargeVolume);
    setChargingDuration(params.chargingDuration);
    m_radius = params.radius;
    // Only a changed default refills the unit. With a default of 100 and 40 left, a value of 100
    // keeps the 40, while 120 sets default, full and current health to 120.
    if (params.health != m_defaultHealth) {
        m_defaultHealth = m_health = params.health;
        setCurrentHealth(m_health);
    }
    // The same test keeps a current velocity that differs from the default from being overwritten
    // when the default has not changed.
    if (params.velocity != m_mover.getDefaultVelocity()) {
        m_mover.setDefaultVelocity(params.velocity);
        m_mover.setVelocity(params.velocity);
    }
    m_lifeCost = params.lifecost;
    if (mlEffect* effect = getEffect()) {
        mlEffect::Positive& hit = effect->positive;
        hit.damage = params.damage;
        hit.electroRate = params.electroRate;
        hit.electroTime = params.electroTime;
        hit.iceRate = params.iceRate;
        hit.iceTime = params.iceTime;
        hit.fireRate = params.fireRate;
        hit.fireTime = params.fireTime;
        hit.velocityRate = params.velocityRate;
        hit.velocityTime = params.velocityTime;
        hit.crit = params.crit;
        hit.critvalue = params.critvalue;
        hit.armor = params.armor;
        hit.electroResist = params.electroResist;
    }
}
