// The multipliers the player's garage upgrades of a unit give its numbers and its price.
#pragma once

#include <optional>
#include <string>

// Table "upgrade_" + the unit's name, read at the row of the player's garage level of that unit
// (the user-data integer "GarageUnitLevel" + name, 0 when absent). The level is read once, when
// the factors are made.
class GarageFactor {
public:
    explicit GarageFactor(const std::string& unitName);

    // The multiplier of the column ("damage", "rate", "radius", "iceRate", "cost"), when the
    // database has it at the garage level.
    std::optional<float> of(const std::string& column) const;

private:
    std::string m_table;
    int m_level;
};
