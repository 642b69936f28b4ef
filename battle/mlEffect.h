// The effect record every unit carries: what its hits deal (damage, criticals, elements, slowing) and what it suffers (armour, resistances, running damage over time, slowdown).
#pragma once

#include <pugixml.hpp>

#include "battle/UnitEffects.h"

class Unit;

class mlEffect : public UnitEffects {
public:
    // The `negative` element: what currently runs on the unit.
    struct Negative {
        float velocityMoveRate = 1;
        float velocityMoveTimeLeft = 0;
        float armorLowRate = 0;
        float armorLowTimeLeft = 0;
        float extendedDamageTimeLeft = 0;
        float extendedDamageRate = 0;
    };
    // The `positive` element: what the unit's hits deal and how well it resists.
    struct Positive {
        float damage = 0;
        float armor = 0;
        bool isCanStoppedMove = false;
        float crit = 0;
        float critvalue = 1;
        float fireRate = 0;
        float iceRate = 0;
        float electroRate = 0;
        float fireTime = 0;
        float iceTime = 0;
        float electroTime = 0;
        float velocityRate = 1;
        float velocityTime = 0;
        float fireResist = 1;
        float electroResist = 1;
        float iceResist = 1;
        float moveResist = 1;
    };

    // The owner is not owned; it may be null for a record that belongs to no unit.
    explicit mlEffect(Unit* owner = nullptr) : m_owner(owner) {}

    // Reads the attributes of the children `positive` and `negative`; absent ones keep their values.
    void load(const pugi::xml_node& element) override;
    // Counts the running times down (floored at 0). What has run out returns to its neutral
    // value: no damage-over-time rate and no element loads, a move multiplier of 1.
    void update(float dt) override;
    // Stacks the shooter's elements and slowdown onto this record; a weaker or shorter hit never
    // weakens or shortens what already runs. Draws one critical chance.
    void applyEffects(const mlEffect& shooter);
    // The shooter's hit after this record's armour, critical by a fresh draw.
    float computeDamage(const mlEffect& shooter) const;
    // The move-speed factor while a slowdown runs, else 1.
    float computeMoveVelocityRate() const { return getMoveRate(); }
    // Health lost to damage over time during dt, 0 once it has run out.
    float computeExtendedDamage(float dt) const;
    // Back to no slowdown, no armour loss and no damage over time.
    void clear();
    void copyFrom(const mlEffect& other);

    float getMoveRate() const override;
    float takeDamageOverTime(float dt) override { return computeExtendedDamage(dt); }
    float getDamageTimeLeft() const override { return negative.extendedDamageTimeLeft; }
    float getAmount(Element element) const override { return m_amounts[element]; }
    float getResistance(Element element) const override;

    Unit* getOwner() const { return m_owner; }

    Positive positive;
    Negative negative;

private:
    Unit* m_owner;
    // Accumulated fire, ice and electro load (for tints and shot effects).
    float m_amounts[3] = {0, 0, 0};
};
