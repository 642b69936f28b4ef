// What the gear attached to a tower type gives its units in battle, asked of whoever keeps the gear.
#pragma once

#include <string>

// Factors on the tower's damage, fire rate, radius and critical multiplier, and an added
// critical chance; the defaults leave a tower as its files and upgrades made it.
struct TowerGearPowers {
    float damage = 1;
    float rate = 1;
    float radius = 1;
    float crit = 0;
    float critvalue = 1;
};

// The gear of the game installs one; without it every tower fights without gear.
class TowerGearSource {
public:
    // A source that goes away uninstalls itself.
    virtual ~TowerGearSource();
    virtual TowerGearPowers powersOf(const std::string& tower) const = 0;

    // Not owned; null uninstalls.
    static void install(const TowerGearSource* source);
    // The installed source's powers for the tower type, the defaults without one.
    static TowerGearPowers of(const std::string& tower);
};
