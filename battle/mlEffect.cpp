/*
 * Works out what a hit does to a unit and keeps the lasting part of it running. `applyEffects`
 * weighs the shooter's `positive` values against this record's resistances and merges the result
 * into `negative` and the element loads. `update` counts the times down and puts expired effects
 * back to neutral, while `getMoveRate` and `computeExtendedDamage` read what is still running. The
 * direct hit is separate: `computeDamage` only returns a number and changes neither record.
 */
#include "battle/mlEffect.h"

#include <algorithm>
#include <iterator>

#include "framework/values/RandomUtils.h"
#include "framework/values/ValueConversions.h"
#include "framework/values/ValueRange.h"

namespace {

// Ties an XML attribute name to a float member, so one loop can read a whole record. A new float
// attribute needs only the member and a row in the table below.
template <class Record>
struct FloatField {
    const char* name;
    float Record::*field;
};

constexpr FloatField<mlEffect::Negative> kNegativeFields[] = {
    {"velocityMoveRate", &mlEffect::Negative::velocityMoveRate},
    {"velocityMoveTimeLeft", &mlEffect::Negative::velocityMoveTimeLeft},
    {"armorLowRate", &mlEffect::Negative::armorLowRate},
    {"armorLowTimeLeft", &mlEffect::Negative::armorLowTimeLeft},
    {"extendedDamageTimeLeft", &mlEffect::Negative::extendedDamageTimeLeft},
    {"extendedDamageRate", &mlEffect::Negative::extendedDamageRate},
};

constexpr FloatField<mlEffect::Positive> kPositiveFields[] = {
    {"damage", &mlEffect::Positive::damage},
    {"armor", &mlEffect::Positive::armor},
    {"crit", &mlEffect::Positive::crit},
    {"critvalue", &mlEffect::Positive::critvalue},
    {"fireRate", &mlEffect::Positive::fireRate},
    {"iceRate", &mlEffect::Positive::iceRate},
    {"electroRate", &mlEffect::Positive::electroRate},
    {"fireTime", &mlEffect::Positive::fireTime},
    {"iceTime", &mlEffect::Positive::iceTime},
    {"electroTime", &mlEffect::Positive::electroTime},
    {"velocityRate", &mlEffect::Positive::velocityRate},
    {"velocityTime", &mlEffect::Positive::velocityTime},
    {"fireResist", &mlEffect::Positive::fireResist},
    {"electroResist", &mlEffect::Positive::electroResist},
    {"iceResist", &mlEffect::Positive::iceResist},
    {"moveResist", &mlEffect::Positive::moveResist},
};

// Effect values may be negative (a slowdown rate, a weakness); a damaged one (1e999, nan)
// keeps the value it replaces.
constexpr ValueRange<float> kEffectRange{-1e9f, 1e9f};

// The current value of each field is passed as the fallback, which lets an element override some
// fields and leave the rest alone. The table's length is deduced from the array.
template <class Record, size_t N>
void readFields(const pugi::xml_node& element, Record& record, const FloatField<Record> (&fields)[N]) {
    for (const auto& [name, field] : fields) record.*field = checkedAttribute(element, name, record.*field, kEffectRange);
}

float countDown(float value, float dt) { return std::max(value - dt, 0.0f); }

// What one element of the shooter adds per second against a resistance, never negative.
float perSecond(float rate, float resist) { return std::max(rate / resist, 0.0f); }

}  // namespace

void mlEffect::load(const pugi::xml_node& element) {
    readFields(element.child("negative"), negative, kNegativeFields);
    const pugi::xml_node positiveXml = element.child("positive");
    readFields(positiveXml, positive, kPositiveFields);
    // This flag is a bool and does not fit the float tables. Its presence is tested first so that
    // an absent attribute keeps the old value.
    if (const pugi::xml_attribute stops = positiveXml.attribute("isCanStoppedMove")) {
        positive.isCanStoppedMove = strToBool(stops.as_string());
    }
}

void mlEffect::update(float dt) {
    negative.extendedDamageTimeLeft = countDown(negative.extendedDamageTimeLeft, dt);
    negative.velocityMoveTimeLeft = countDown(negative.velocityMoveTimeLeft, dt);
    negative.armorLowTimeLeft = countDown(negative.armorLowTimeLeft, dt);
    // Comparing with exactly 0 works because `countDown` floors at 0 and does not step past it.
    if (negative.extendedDamageTimeLeft == 0) {
        std::fill(std::begin(m_amounts), std::end(m_amounts), 0.0f);
        // The rate has to go with the time, because `applyEffects` keeps the larger of old and
        // new. A spent rate of 50 would otherwise beat a fresh hit of 10.
        negative.extendedDamageRate = 0;
    }
    // The same reason as for the damage rate, but here the smaller multiplier wins: a spent 0.5
    // would override a new 0.8.
    if (negative.velocityMoveTimeLeft == 0) negative.velocityMoveRate = 1;
}

void mlEffect::applyEffects(const mlEffect& shooter) {
    const Positive& e = shooter.positive;
    // Loads add up hit after hit, without the critical factor. A fire rate of 10 for 3 seconds
    // against a resistance of 2 adds 15.
    m_amounts[kIce] += std::max(e.iceRate * e.iceTime / positive.iceResist, 0.0f);
    m_amounts[kFire] += std::max(e.fireRate * e.fireTime / positive.fireResist, 0.0f);
    m_amounts[kElectro] += std::max(e.electroRate * e.electroTime / positive.electroResist, 0.0f);

    // One draw covers all three elements. `computeDamage` makes its own, so the direct hit and the
    // lasting damage of one shot can differ in being critical.
    const float critical = isRandomBool(e.crit) ? e.critvalue : 1.0f;
    const float rate = critical * perSecond(e.fireRate, positive.fireResist) +
                       critical * perSecond(e.iceRate, positive.iceResist) +
                       critical * perSecond(e.electroRate, positive.electroResist);
    // Rates are summed and times are summed: fire at 10 for 3 seconds and ice at 4 for 2 seconds,
    // with resistances of 1 and no critical, run as 14 per second for 5 seconds.
    const float time = std::max(e.fireTime, 0.0f) + std::max(e.iceTime, 0.0f) + std::max(e.electroTime, 0.0f);
    // Time and rate are each raised on their own, not added. If 14 per second has 5 seconds left
    // and a hit brings 20 for 2 seconds, the result is 20 per second for 5 seconds.
    negative.extendedDamageTimeLeft = std::max(negative.extendedDamageTimeLeft, time);
    negative.extendedDamageRate = std::max(negative.extendedDamageRate, rate);

    negative.velocityMoveTimeLeft = std::max(negative.velocityMoveTimeLeft, e.velocityTime);
    // A lower multiplier is a stronger slowdown, hence the minimum. `moveResist` above 1 softens
    // it: 0.5 times 1.5 slows to 0.75 of full speed. The floor at 0 keeps the unit from moving
    // backwards.
    negative.velocityMoveRate =
        std::max(0.0f, std::min(negative.velocityMoveRate, e.velocityRate * positive.moveResist));
}

// Armour is a percentage taken off the hit: 50 damage against armour 20 leaves 40 before the
// critical factor.
float mlEffect::computeDamage(const mlEffect& shooter) const {
    const Positive& e = shooter.positive;
    const float critical = isRandomBool(e.crit) ? e.critvalue : 1.0f;
    return e.damage * (1 - positive.armor / 100) * critical;
}

// The time decides, so a rate without time left has no effect on the speed.
float mlEffect::getMoveRate() const {
    return negative.velocityMoveTimeLeft > 0 ? std::max(negative.velocityMoveRate, 0.0f) : 1.0f;
}

float mlEffect::computeExtendedDamage(float dt) const {
    return negative.extendedDamageTimeLeft > 0 ? std::max(negative.extendedDamageRate * dt, 0.0f) : 0.0f;
}

// `positive` is kept, since it describes the unit itself. The element loads are not touched here
// either; the next `update` empties them because the damage time is then 0.
void mlEffect::clear() {
    negative.velocityMoveRate = 1;
    negative.velocityMoveTimeLeft = 0;
    negative.extendedDamageTimeLeft = 0;
    negative.armorLowRate = 0;
    negative.armorLowTimeLeft = 0;
    negative.extendedDamageRate = 0;
}

// The owner is left out on purpose of the copy: this record goes on belonging to its own unit.
void mlEffect::copyFrom(const mlEffect& other) {
    positive = other.positive;
    negative = other.negative;
    std::copy(std::begin(other.m_amounts), std::end(other.m_amounts), std::begin(m_amounts));
}

float mlEffect::getResistance(Element element) const {
    switch (element) {
        case kFire: return positive.fireResist;
        case kIce: return positive.iceResist;
        case kElectro: return positive.electroResist;
    }
    // Resistances are divisors, so 1 is the neutral answer for a value outside the three elements.
    return 1;
}
