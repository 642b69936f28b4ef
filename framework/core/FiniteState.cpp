#include "framework/core/FiniteState.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace FiniteState {

namespace {

const char* const kPlaceholderName = "dummy";

}  // namespace

void State::add_transition(int eventId, int stateId) {
    if (!m_machine->is_exist_event(eventId) || !m_machine->is_exist_state(stateId)) {
        engine::log("state %d: transition on unknown event %d or to unknown state %d", m_name, eventId, stateId);
        return;
    }
    m_transitions.emplace(&m_machine->event(eventId), m_machine->state(stateId).get_name());
}

void State::inherit_transitions(int stateId) { m_inherited.push_back(stateId); }

int State::process(const Event& event) const {
    std::vector<const State*> visited;
    return resolve(event, visited);
}

// `visited` stops inheritance that leads back to a state already asked.
int State::resolve(const Event& event, std::vector<const State*>& visited) const {
    if (std::find(visited.begin(), visited.end(), this) != visited.end()) return -1;
    visited.push_back(this);
    auto own = m_transitions.find(&event);
    if (own != m_transitions.end()) return own->second;
    for (int id : m_inherited) {
        if (!m_machine->is_exist_state(id)) continue;
        const int target = m_machine->state(id).resolve(event, visited);
        if (target != -1) return target;
    }
    return -1;
}

void State::update(void* argument) {
    if (m_update) m_update(argument);
}

// Runs a copy, so callbacks may add or clear callbacks of the list being run.
void State::run(const std::vector<Callback>& callbacks) {
    const std::vector<Callback> snapshot = callbacks;
    for (const Callback& callback : snapshot) callback();
}

void State::onActivate() { run(m_onActivate); }

void State::onDeactivate() { run(m_onDeactivate); }

void State::add_onActivateCallBack(Callback callback) {
    if (callback) m_onActivate.push_back(std::move(callback));
}

void State::add_onDeactivateCallBack(Callback callback) {
    if (callback) m_onDeactivate.push_back(std::move(callback));
}

Machine::Machine() : m_dummyState(*this), m_dummyEvent(*this) {
    m_dummyState.set_string_name(kPlaceholderName);
    m_dummyEvent.set_string_name(kPlaceholderName);
}

Machine::~Machine() = default;

State& Machine::add_state(int id, State::Callback onActivate) {
    m_states.push_back(std::make_unique<State>(*this, id));
    m_states.back()->add_onActivateCallBack(std::move(onActivate));
    return *m_states.back();
}

Event& Machine::add_event(int id) {
    m_events.push_back(std::make_unique<Event>(*this, id));
    return *m_events.back();
}

template <class Item, class Match>
Item* Machine::find(const std::vector<std::unique_ptr<Item>>& items, Match match) {
    auto it = std::find_if(items.begin(), items.end(), [&](const std::unique_ptr<Item>& item) { return match(*item); });
    return it != items.end() ? it->get() : nullptr;
}

namespace {

auto byId(int id) {
    return [id](const auto& item) { return item.get_name() == id; };
}

auto byName(const std::string& name) {
    return [&name](const auto& item) { return item.get_string_name() == name; };
}

}  // namespace

State& Machine::state(int id) {
    State* found = find(m_states, byId(id));
    return found ? *found : m_dummyState;
}

State& Machine::state(const std::string& name) {
    State* found = find(m_states, byName(name));
    return found ? *found : m_dummyState;
}

Event& Machine::event(int id) {
    Event* found = find(m_events, byId(id));
    return found ? *found : m_dummyEvent;
}

Event& Machine::event(const std::string& name) {
    Event* found = find(m_events, byName(name));
    return found ? *found : m_dummyEvent;
}

bool Machine::is_exist_state(int id) const { return find(m_states, byId(id)) != nullptr; }

bool Machine::is_exist_state(const std::string& name) const { return find(m_states, byName(name)) != nullptr; }

bool Machine::is_exist_event(int id) const { return find(m_events, byId(id)) != nullptr; }

bool Machine::is_exist_event(const std::string& name) const { return find(m_events, byName(name)) != nullptr; }

void Machine::start(int id) {
    State* next = find(m_states, byId(id));
    if (!next) {
        engine::log("state machine: cannot start unknown state %d", id);
        return;
    }
    switchTo(*next);
}

void Machine::push_event(int id) {
    const Event* queued = find(m_events, byId(id));
    if (!queued) {
        engine::log("state machine: unknown event %d pushed", id);
        return;
    }
    m_queue.push_back(queued);
}

void Machine::process() {
    std::deque<const Event*> batch;
    batch.swap(m_queue);
    for (const Event* queued : batch) {
        if (!m_current) continue;
        State* next = find(m_states, byId(m_current->process(*queued)));
        if (next) switchTo(*next);
    }
}

void Machine::switchTo(State& next) {
    m_previous = m_current;
    m_current = &next;
    if (m_previous) m_previous->onDeactivate();
    m_current->onActivate();
}

}  // namespace FiniteState
