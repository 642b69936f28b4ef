/*
 * Releases copies of a stored wave step by step while the unit that ran the event lives. execute
 * adds a run and puts tick on the battle clock; tick feeds the runs to WaveGenerator's dispatch
 * until all are empty or the unit is out of the fight, and finish takes tick off the clock. All
 * runs share the one m_unit.
 */
#include "battle/EventWaveGenerator.h"

#include "battle/GameBoard.h"
#include "battle/WaveGenerator.h"

void EventWaveGenerator::execute(NodeExt* context) {
    Unit* unit = dynamic_cast<Unit*>(context);
    GameBoard* board = GameBoard::current();
    if (m_command != "generate" || !unit || !board || m_wave.empty()) return;
    m_unit = unit;
    WaveInfo& run = m_runs.emplace_back(m_wave);
    run.timer = run.delays.front();
    run.lastDelay = run.timer;
    // The task holds the event through self, so the event lives as long as the clock keeps the
    // task.
    IntrusivePtr<EventWaveGenerator> self(this);
    // After the board's update, where the summoned creeps of a step join the units.
    board->getClock().add(this, [self](float dt) { self->tick(dt); });
    if (m_value == "stop") unit->push_event(MachineUnit::kEventStop);
}

bool EventWaveGenerator::isGenerating() const {
    GameBoard* board = GameBoard::current();
    return board && board->getClock().has(this);
}

// The battle is still on, and the unit is alive and on the scene.
bool EventWaveGenerator::unitStillFights() const {
    return GameBoard::current() && m_unit->getCurrentHealth() > 0 && m_unit->getParent();
}

void EventWaveGenerator::tick(float dt) {
    if (!unitStillFights()) {
        finish();
        return;
    }
    // By index, with the size read anew each time, since a creep made by dispatch may lead to
    // execute and append a run.
    for (size_t run = 0; run < m_runs.size(); ++run) WaveGenerator::shared().dispatch(m_runs[run], dt);
    std::erase_if(m_runs, [](const WaveInfo& run) { return run.empty(); });
    if (!m_runs.empty()) return;
    // Undoes the stop that execute sent.
    if (m_value == "stop") m_unit->push_event(MachineUnit::kEventMove);
    finish();
}

void EventWaveGenerator::finish() {
    // Removing the task may drop the last reference to this event, and members are still touched
    // below.
    const IntrusivePtr<EventWaveGenerator> keep(this);
    if (GameBoard* board = GameBoard::current()) board->getClock().remove(this);
    m_runs.clear();
    m_unit = nullptr;
}

void EventWaveGenerator::setParam(const std::string& name, const std::string& value) {
    if (name == "command") {
        m_command = value;
    } else if (name == "value") {
        m_value = value;
    } else {
        EventBase::setParam(name, value);
    }
}

std::string EventWaveGenerator::getParam(const std::string& name) {
    if (name == "command") return m_command;
    if (name == "value") return m_value;
    return "";
}

bool EventWaveGenerator::loadXmlEntity(const std::string& tag, const pugi::xml_node& element) {
    if (tag != "wave") return EventBase::loadXmlEntity(tag, element);
    m_wave.load(element);
    return true;
}
