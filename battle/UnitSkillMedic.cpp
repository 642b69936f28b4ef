#include "battle/UnitSkillMedic.h"

#include <algorithm>
#include <sstream>

#include "battle/GameBoard.h"
#include "battle/GameLayerInterface.h"
#include "battle/Unit.h"

bool UnitSkillMedic::init(const pugi::xml_node& element) {
    m_radius = element.attribute("radius").as_float(0);
    m_frequence = element.attribute("frequence").as_float(0);
    m_health = element.attribute("health").as_float(0);
    m_duration = element.attribute("duration").as_float(0);
    m_effect = element.attribute("effect_description").as_string();
    m_maxTargets = element.attribute("maxtargets").as_int(0);
    std::stringstream names(element.attribute("units").as_string());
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
            patient->setCurrentHealth(std::min(patient->getCurrentHealth() + m_health, patient->getHealth()));
            board->getLayer().createEffect(&unit, patient.get(), m_effect);
            healed = true;
            --left;
        }
        if (left == 0) break;
    }
    if (!healed) return;
    unit.stop();
    unit.runEvent("on_healing");
}
