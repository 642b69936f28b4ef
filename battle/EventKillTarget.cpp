/*
 * Picks one victim and sets its health to 0; GameBoard::stepUnits notices that in its pass and
 * does the killing.
 */
#include "battle/EventKillTarget.h"

#include "battle/GameBoard.h"
#include "battle/Unit.h"

void EventKillTarget::execute(NodeExt* context) {
    Unit* unit = dynamic_cast<Unit*>(context);
    if (!unit) return;
    Unit* victim = nullptr;
    // A name that no listed unit has gives no victim: the unit's own targets are not tried
    // instead.
    if (!m_target.empty()) {
        if (GameBoard* board = GameBoard::current()) victim = board->getUnitByName(m_target);
    } else if (!unit->getTargets().empty()) {
        victim = unit->getTargets().front().get();
    }
    if (victim) victim->setCurrentHealth(0);
}

void EventKillTarget::setParam(const std::string& name, const std::string& value) {
    if (name == "target") {
        m_target = value;
    } else {
        EventBase::setParam(name, value);
    }
}

std::string EventKillTarget::getParam(const std::string& name) { return name == "target" ? m_target : ""; }
