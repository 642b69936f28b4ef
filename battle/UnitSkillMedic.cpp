/*
 * Heals nearby units in a repeating cycle. Each update advances the timer and leaves the timing to
 * stepHoldingCycle, which calls execute once the wait is over. That asks the board for the units
 * in range, heals the wounded ones whose names are listed and stops the healer, which the cycle
 * sends moving again after the hold.
 */
#include "battle/UnitSkillMedic.h"

#include <algorithm>
#include <sstream>

#include "battle/GameBoard.h"
#include "battle/GameLayerInterface.h"
#include "battle/Unit.h"
#include "framework/values/ValueRange.h"

namespace {
// What a medic's numbers may be; a damaged one reads as 0.
constexpr ValueRange<float> kDistanceRange{0, 100000};
constexpr ValueRange<float> kSecondsRange{0, 3600};
constexpr ValueRange<float> kHealthRange{0, 1e9f};
constexpr ValueRange<int> kTargetsRange{0, 1000};
}  // namespace

bool UnitSkillMedic::init(const pugi::xml_node& element) {
    m_radius = number(element, "radius", 0, kDistanceRange);
    m_frequence = number(element, "frequence", 0, kSecondsRange);
    m_health = number(element, "health", 0, kHealthRange);
    m_duration = number(element, "duration", 0, kSecondsRange);
    m_effect = element.attribute("effect_description").as_string();
    m_maxTargets = count(element, "maxtargets", 0, kTargetsRange);
    std::stringstream names(element.attribute("units").as_string());
    // Splits at commas only and trims nothing: "a,,b" gives "a" and "b", but "a, b" gives "a" and
    // " b" with its space, which must then match a unit name exactly.
    for (std::string name; std::getline(names, name, ',');) {
        if (!name.empty()) m_units.insert(name);
    }
    return true;
}

void UnitSkillMedic::update(float dt, Unit& unit) {
    m_timer += dt;
    stepHoldingCycle(dt, unit, m_frequence, m_duration);
}

void UnitSkillMedic::execute(Unit& unit) {
    GameBoard* board = GameBoard::current();
    if (!board) return;
    std::vector<IntrusivePtr<Unit>> near;
    board->getTargetsByRadius(near, unit.getPosition(), m_radius);
    int left = m_maxTargets;
    bool healed = false;
    for (const auto& patient : near) {
        if (m_units.count(patient->getName()) == 0) continue;
        if (patient->getCurrentHealth() < patient->getHealth()) {
            // Capped at full health: 90 of 100 plus 30 gives 100. Units already at full health use
            // up none of the allowed targets.
            patient->setCurrentHealth(std::min(patient->getCurrentHealth() + m_health, patient->getHealth()));
            board->getLayer().createEffect(&unit, patient.get(), m_effect);
            healed = true;
            --left;
        }
        if (left == 0) break;
    }
    // With nobody healed the unit walks on, though the cycle still counts out the hold before it
    // starts over.
    if (!healed) return;
    unit.stop();
    unit.runEvent("on_healing");
}
