// Builds the board's units from unit files and sets them walking; the unit classes implement it.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "battle/BattleEnums.h"
#include "battle/TripleRoute.h"
#include "engine/IntrusivePtr.h"
#include "engine/Node.h"

class UnitMaker {
public:
    virtual ~UnitMaker() = default;
    // The unit of that file, empty when the file cannot be used.
    virtual IntrusivePtr<engine::Node> createUnit(const std::string& path) = 0;
    // Attributes become unit properties and child elements unit sections, as in a unit file.
    virtual void applyDescription(engine::Node* unit, const pugi::xml_node& element) = 0;
    virtual UnitLayer getLayer(engine::Node* unit) = 0;
    // The layer of the units built from ini/units/<name>.xml, read from the unit file's info.
    virtual UnitLayer getLayerByName(const std::string& name) = 0;
    // The kill reward and the strength rate (health := default health x rate).
    virtual void setCreepValues(engine::Node* unit, unsigned cost, float rate) = 0;
    // Hands the route to the unit's mover and puts its machine into moving.
    virtual void moveAlong(engine::Node* unit, const RoutePoints& route) = 0;
};
