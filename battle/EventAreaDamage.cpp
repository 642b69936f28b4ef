/*
 * Lends the event's radius, sector and unit type to the unit for one call of the board's sector
 * damage, then gives the unit its own values back. The event's values arrive as text through
 * setParam.
 */
#include "battle/EventAreaDamage.h"

#include "battle/GameBoard.h"
#include "battle/Unit.h"
#include "framework/values/ValueConversions.h"

void EventAreaDamage::execute(NodeExt* context) {
    auto* unit = dynamic_cast<Unit*>(context);
    GameBoard* board = GameBoard::current();
    if (!unit || !board) return;
    // Saved before the overwrite, because applyDamageBySector takes only the unit and can get the
    // shape of the blast from nowhere else.
    const float radius = unit->getRadius();
    const float sector = unit->getDamageBySectorAngle();
    const UnitType type = unit->getType();
    unit->setRadius(m_radius);
    unit->setDamageBySectorAngle(m_sector);
    unit->setType(m_asUnitType);
    board->applyDamageBySector(unit);
    // Without this the unit would keep the blast's reach and type.
    unit->setRadius(radius);
    unit->setDamageBySectorAngle(sector);
    unit->setType(type);
}

void EventAreaDamage::setParam(const std::string& name, const std::string& value) {
    if (name == "radius") {
        m_radius = strToFloat(value);
    } else if (name == "sector") {
        m_sector = strToFloat(value);
    } else if (name == "asunittype") {
        m_asUnitType = strToUnitType(value);
    } else {
        EventBase::setParam(name, value);
    }
}

std::string EventAreaDamage::getParam(const std::string& name) {
    if (name == "radius") return toStr(m_radius);
    if (name == "sector") return toStr(m_sector);
    if (name == "asunittype") return unitTypeToStr(m_asUnitType);
    return "";
}
