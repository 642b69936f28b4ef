// A declarative event that breaks a unit into new creeps: they appear on a circle around it and walk the rest of its route.
#pragma once

#include <string>
#include <vector>

#include "framework/events/EventBase.h"

class EventCreateUnit : public EventBase {
public:
    static IntrusivePtr<EventCreateUnit> create() { return make_intrusive<EventCreateUnit>(); }
    bool init() { return true; }

    // The context must be a unit: one creep per name, evenly spaced from a random start angle,
    // each with the unit's cost and strength rate.
    void execute(NodeExt* context) override;
    // "units" (comma-separated names, appended) and "radius"; other names go to the base.
    void setParam(const std::string& name, const std::string& value) override;
    // Answers an empty text.
    std::string getParam(const std::string& name) override;

    const std::vector<std::string>& getUnits() const { return m_units; }
    // Out of 0..1000 (or without a number) the radius is damaged: named, and read as 0.
    float getRadius() const { return m_radius; }

private:
    std::vector<std::string> m_units;
    float m_radius = 0;
};
