// A declarative event with which a unit deals its own damage to every enemy within a radius (and sector) of it.
#pragma once

#include <string>

#include "battle/BattleEnums.h"
#include "framework/events/EventBase.h"

class EventAreaDamage : public EventBase {
public:
    static IntrusivePtr<EventAreaDamage> create() { return make_intrusive<EventAreaDamage>(); }
    bool init() { return true; }

    // The context must be a unit on the running board: for the blast its radius, sector angle
    // and type become the event's, then return.
    void execute(NodeExt* context) override;
    // "radius", "sector" (degrees) and "asunittype"; other names go to the base.
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) override;

    float getRadius() const { return m_radius; }

private:
    float m_radius = 0;
    float m_sector = 360;
    UnitType m_asUnitType = kUnitTypeTower;
};
