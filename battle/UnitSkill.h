// One ability a unit runs every frame (healing others, timed events), made from a child of the unit file's "skills" section.
#pragma once

#include <pugixml.hpp>

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Ref.h"

class Unit;
template <class T>
struct ValueRange;

class UnitSkill : public engine::Ref {
public:
    // "medic" or "runeventsbytime"; empty for any other element.
    static IntrusivePtr<UnitSkill> create(const pugi::xml_node& element);

    // Run at the end of every frame of the unit, dying included.
    virtual void update(float dt, Unit& unit) = 0;
    // What the skill does once per cycle.
    virtual void execute(Unit& unit) = 0;

protected:
    // The skill element's number `name` (pugixml's reading, `fallback` when absent); one out of
    // `range` reads as `fallback`, with one line naming the unit file.
    static float number(const pugi::xml_node& element, const char* name, float fallback, ValueRange<float> range);
    static int count(const pugi::xml_node& element, const char* name, int fallback, ValueRange<int> range);

    // A cycle that acts and then holds: once more than `frequence` seconds have passed it acts
    // (`execute`), and when `hold` more seconds have passed it sends the unit moving and starts over.
    void stepHoldingCycle(float dt, Unit& unit, float frequence, float hold);

    // Seconds since the cycle began.
    float m_timer = 0;
    // Seconds since the skill acted in this cycle.
    float m_activityTime = 0;
};
