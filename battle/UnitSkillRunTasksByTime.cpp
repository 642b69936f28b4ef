/*
 * Fires a configured list of events on its unit at intervals. The update either hands the timing
 * to the shared holding cycle or keeps its own simple period, and both ways end in execute, which
 * counts the runs and stops the unit.
 */
#include "battle/UnitSkillRunTasksByTime.h"

#include "battle/Unit.h"
#include "framework/loader/xmlLoader.h"
#include "framework/values/ValueConversions.h"
#include "framework/values/ValueRange.h"

namespace {
// What the timing's numbers may be; a damaged one reads as the default (a count of -1 runs for ever).
constexpr ValueRange<float> kSecondsRange{0, 3600};
constexpr ValueRange<int> kRunsRange{-1, 1000000};
}  // namespace

bool UnitSkillRunTasksByTime::init(const pugi::xml_node& element) {
    m_frequence = number(element, "frequence", 0, kSecondsRange);
    m_stopUnit = strToBool(element.attribute("stopunit").as_string("no"));
    m_stopDuration = number(element, "stopduration", 0, kSecondsRange);
    m_count = count(element, "count", -1, kRunsRange);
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
        // Subtracting keeps the rhythm: with frequence 2, a timer of 2.3 goes on from 0.3. One
        // update runs the events at most once, however long dt is.
        m_timer -= m_frequence;
        execute(unit);
        // Undoes the stop that execute has just made, so the unit does not stand still in this
        // mode.
        unit.move();
    }
}

void UnitSkillRunTasksByTime::execute(Unit& unit) {
    // Once the runs are used up the unit is no longer stopped either.
    if (m_count == 0) return;
    if (m_count > 0) --m_count;
    m_events.execute(&unit);
    unit.stop();
}
