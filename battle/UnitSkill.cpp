/*
 * Picks the skill class by element name, reads the numbers of skill elements with a range check,
 * and drives the act-then-hold cycle that skills share.
 */
#include "battle/UnitSkill.h"

#include <cstring>

#include "battle/UnitSkillMedic.h"
#include "battle/UnitSkillRunTasksByTime.h"
#include "battle/Unit.h"
#include "framework/values/ValueRange.h"

IntrusivePtr<UnitSkill> UnitSkill::create(const pugi::xml_node& element) {
    if (std::strcmp(element.name(), "medic") == 0) return UnitSkillMedic::create(element);
    if (std::strcmp(element.name(), "runeventsbytime") == 0) return UnitSkillRunTasksByTime::create(element);
    return {};
}

float UnitSkill::number(const pugi::xml_node& element, const char* name, float fallback, ValueRange<float> range) {
    const pugi::xml_attribute attribute = element.attribute(name);
    return checkedValue(element, name, attribute.as_string(), attribute.as_float(fallback), fallback, range);
}

int UnitSkill::count(const pugi::xml_node& element, const char* name, int fallback, ValueRange<int> range) {
    const pugi::xml_attribute attribute = element.attribute(name);
    return checkedValue(element, name, attribute.as_string(), attribute.as_int(fallback), fallback, range);
}

// The caller adds dt to m_timer first. With frequence 5, hold 1 and steps of 0.5, the skill acts
// at 5.5, holds through 6.0, and at 6.5 the unit moves and both timers restart from 0. With hold 0
// it acts and moves on in the same call.
void UnitSkill::stepHoldingCycle(float dt, Unit& unit, float frequence, float hold) {
    // Below this the skill has not acted yet in the cycle.
    constexpr float kNotYet = 0.001f;
    if (m_timer <= frequence) return;
    if (m_activityTime < kNotYet) execute(unit);
    if (m_activityTime >= hold) {
        unit.move();
        m_timer = 0;
        m_activityTime = 0;
    } else {
        m_activityTime += dt;
    }
}
