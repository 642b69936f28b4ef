// What a unit asks of its running positive and negative effects each frame; the combat code implements it.
#pragma once

#include <pugixml.hpp>

class UnitEffects {
public:
    // The elements whose damage over time tints a creep.
    enum Element : int { kFire = 0, kIce = 1, kElectro = 2 };

    virtual ~UnitEffects() = default;
    // The unit file's "effects" section (children "positive" and "negative").
    virtual void load(const pugi::xml_node& element) = 0;
    virtual void update(float dt) = 0;
    // Factor on the mover's default velocity.
    virtual float getMoveRate() const = 0;
    // Health taken by damage over time during dt.
    virtual float takeDamageOverTime(float dt) = 0;
    // Seconds of damage over time still to run.
    virtual float getDamageTimeLeft() const = 0;
    virtual float getAmount(Element element) const = 0;
    virtual float getResistance(Element element) const = 0;
};
