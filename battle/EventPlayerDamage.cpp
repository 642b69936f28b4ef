/*
 * Passes a number of lives, read from text, to the running board's onPlayerDamaged, which
 * GameBoard::remove also calls for an escaped creep. The context is ignored, so no unit is needed.
 */
#include "battle/EventPlayerDamage.h"

#include "battle/GameBoard.h"
#include "framework/values/ValueConversions.h"

void EventPlayerDamage::execute(NodeExt*) {
    if (GameBoard* board = GameBoard::current()) board->onPlayerDamaged(m_damage);
}

void EventPlayerDamage::setParam(const std::string& name, const std::string& value) {
    if (name == "damage") {
        m_damage = strToInt(value);
    } else {
        EventBase::setParam(name, value);
    }
}

std::string EventPlayerDamage::getParam(const std::string& name) { return name == "damage" ? toStr(m_damage) : ""; }
