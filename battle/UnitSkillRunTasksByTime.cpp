#include "battle/UnitSkillRunTasksByTime.h"

#include "battle/Unit.h"
#include "framework/ValueConversions.h"
#include "framework/xmlLoader.h"

bool UnitSkillRunTasksByTime::init(const pugi::xml_node& element) {
    m_frequence = element.attribute("frequence").as_float(0);
    m_stopUnit = strToBool(element.attribute("stopunit").as_string("no"));
    m_stopDuration = element.attribute("stopduration").as_float(0);
    m_count = element.attribute("count").as_int(-1);
    for (const pugi::xml_node& child : element.child("eventlist").children()) {
        if (child.type() != pugi::node_element) continue;
        if (IntrusivePtr<EventBase> event = xmlLoader::load_event(child)) m_events.push_back(event);
    }
    return true;
}

void UnitSkillRunTasksByTime::update(float dt, Unit& unit) {
    m_timer += dt;
    if (m_stopUnit) {
        stepHoldingCycle(dt, unit, m_frequence, m_stopDuration);
    } else if (m_timer > m_frequence) {
        m_timer -= m_frequence;
        execute(unit);
        unit.move();
    }
}

void UnitSkillRunTasksByTime::execute(Unit& unit) {
    if (m_count == 0) return;
    if (m_count > 0) --m_count;
    m_events.execute(&unit);
    unit.stop();
}
