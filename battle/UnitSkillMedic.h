// A skill that, every few seconds, heals the wounded units of the listed names near its unit and holds it still meanwhile.
#pragma once

#include <set>
#include <string>

#include "battle/UnitSkill.h"

class UnitSkillMedic : public UnitSkill {
public:
    static IntrusivePtr<UnitSkillMedic> create(const pugi::xml_node& element) {
        return make_intrusive<UnitSkillMedic>(element);
    }
    // The attributes radius, frequence, health, duration, effect_description, maxtargets, units.
    bool init(const pugi::xml_node& element);

    // Waits more than frequence seconds, heals once, holds for duration, then moves on.
    void update(float dt, Unit& unit) override;
    // Heals up to max targets wounded units of the listed names within the radius, in board
    // order; a unit that healed somebody stops and runs "on_healing".
    void execute(Unit& unit) override;

private:
    float m_radius = 0;
    float m_frequence = 0;
    float m_health = 0;
    float m_duration = 0;
    int m_maxTargets = 0;
    std::string m_effect;
    std::set<std::string> m_units;
};
