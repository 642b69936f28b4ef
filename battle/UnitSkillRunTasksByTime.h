// A skill that runs its list of events every few seconds, a limited or unlimited number of times, optionally holding its unit still.
#pragma once

#include "battle/UnitSkill.h"
#include "framework/events/EventBase.h"

class UnitSkillRunTasksByTime : public UnitSkill {
public:
    static IntrusivePtr<UnitSkillRunTasksByTime> create(const pugi::xml_node& element) {
        return make_intrusive<UnitSkillRunTasksByTime>(element);
    }
    // The attributes frequence, stopunit, stopduration, count and the events of the child
    // "eventlist" (elements that make no event are skipped).
    bool init(const pugi::xml_node& element);

    // With stop unit: the holding cycle with stop duration. Without: every frequence seconds
    // (the excess carries over) it runs the events and sends the unit moving at once.
    void update(float dt, Unit& unit) override;
    // While runs are left (count -1: always): runs the events on the unit and stops it.
    void execute(Unit& unit) override;

    int getCount() const { return m_count; }

private:
    float m_frequence = 0;
    bool m_stopUnit = false;
    float m_stopDuration = 0;
    int m_count = -1;
    EventsList m_events;
};
