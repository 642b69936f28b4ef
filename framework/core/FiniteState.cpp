/*
 * Keeps states and events, looks them up by id or string name, and moves between states as queued
 * events are processed. push_event() only queues; process() asks the current state for a target
 * id, resolves it and lets switchTo() run the deactivation and activation callbacks. Those
 * callbacks may call back into the machine, so the queue and the callback lists are built to
 * change while in use. States and events must be added before transitions or pushes refer to them,
 * since unknown ids are logged and dropped.
 */
#include "framework/core/FiniteState.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"

namespace FiniteState {

namespace {

const char* const kPlaceholderName = "dummy";

}  // namespace

void Event::set_name(int id) {
    m_name = id;
    // The lookup tables are indexed by id, so a changed id would be found under its old entry
    // without this.
    m_machine->renamed();
}

void State::set_name(int id) {
    m_name = id;
    m_machine->renamed();
}

void State::add_transition(int eventId, int stateId) {
    const Event* event = m_machine->findEvent(eventId);
    const State* target = m_machine->findState(stateId);
    if (!event || !target) {
        engine::log("state %d: transition on unknown event %d or to unknown state %d", m_name, eventId, stateId);
        return;
    }
    const bool known = std::any_of(m_transitions.begin(), m_transitions.end(),
                                   [event](const auto& transition) { return transition.first == event; });
    // The event is kept by address and the target by id: the transition follows a later rename of
    // its event, but not one of its target state.
    if (!known) m_transitions.emplace_back(event, target->get_name());
}

void State::inherit_transitions(int stateId) { m_inherited.push_back(stateId); }

int State::ownTarget(const Event& event) const {
    for (const auto& [on, target] : m_transitions) {
        if (on == &event) return target;
    }
    return -1;
}

// Only a state that inherits needs a search number; the others answer from their own list.
int State::process(const Event& event) const {
    if (m_inherited.empty()) return ownTarget(event);
    return resolve(event, m_machine->nextSearch());
}

// Each state is asked once a search: inheritance that leads back to a state already asked
// ends there.
int State::resolve(const Event& event, uint64_t search) const {
    // If A inherits B and B inherits A, the search asks A, then B, and the second visit to A
    // returns here instead of recursing forever. Numbers start at 1 and grow with each search, so
    // old marks, and the initial 0, need no resetting.
    if (m_lastSearch == search) return -1;
    m_lastSearch = search;
    const int own = ownTarget(event);
    if (own != -1) return own;
    for (int id : m_inherited) {
        const State* inherited = m_machine->findState(id);
        // Inherited ids are not checked when added, so a state may be named before it exists; one
        // still unknown is passed over.
        if (!inherited) continue;
        const int target = inherited->resolve(event, search);
        if (target != -1) return target;
    }
    return -1;
}

void State::update(void* argument) {
    if (m_update) m_update(argument);
}

void State::add(Callbacks& callbacks, Callback callback) {
    if (!callback) return;
    if (!callbacks.first) {
        callbacks.first = std::move(callback);
        return;
    }
    std::shared_ptr<std::vector<Callback>>& rest = callbacks.rest;
    if (!rest) {
        rest = std::make_shared<std::vector<Callback>>();
    } else if (rest.use_count() > 1) {
        // A count above 1 means a run or a copied state also holds this list. Appending in place
        // could move the elements under a running loop, so this state gets a list of its own.
        rest = std::make_shared<std::vector<Callback>>(*rest);
    }
    rest->push_back(std::move(callback));
}

// Runs copies, so callbacks may add or clear callbacks of the list being run.
void State::run(const Callbacks& callbacks) {
    // add() fills the first place before the list, so an empty first means there is no list
    // either.
    if (!callbacks.first) return;
    const Callbacks running = callbacks;
    running.first();
    if (running.rest) {
        for (const Callback& callback : *running.rest) callback();
    }
}

void State::onActivate() { run(m_onActivate); }

void State::onDeactivate() { run(m_onDeactivate); }

void State::add_onActivateCallBack(Callback callback) { add(m_onActivate, std::move(callback)); }

void State::add_onDeactivateCallBack(Callback callback) { add(m_onDeactivate, std::move(callback)); }

Machine::Machine() : m_dummyState(*this), m_dummyEvent(*this) {
    m_dummyState.set_string_name(kPlaceholderName);
    m_dummyEvent.set_string_name(kPlaceholderName);
}

Machine::~Machine() = default;

State& Machine::add_state(int id, State::Callback onActivate) {
    m_states.push_back(std::make_unique<State>(*this, id));
    // add() ignores an empty callable, so the default nullptr leaves the state without callbacks.
    m_states.back()->add_onActivateCallBack(std::move(onActivate));
    // The id is entered once the machine owns the state. The heap allocation keeps its address
    // valid when m_states grows, which the table and the returned reference rely on.
    enter(m_stateIndex, *m_states.back());
    return *m_states.back();
}

Event& Machine::add_event(int id) {
    m_events.push_back(std::make_unique<Event>(*this, id));
    enter(m_eventIndex, *m_events.back());
    return *m_events.back();
}

void Machine::reserve(size_t states, size_t events) {
    m_states.reserve(states);
    m_events.reserve(events);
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

auto byName(std::string_view name) {
    return [name](const auto& item) { return item.get_string_name() == name; };
}

}  // namespace

// Machines number their states and events from 0 or 1 up, so most ids have a place in a table.
template <class Item>
Item* Machine::findById(const Index<Item>& index, const std::vector<std::unique_ptr<Item>>& items, int id) {
    // Id 5 reads entry 5, null if nothing has it; id 40 is searched for, and only if some item has
    // an id outside 0 to 31.
    if (id >= 0 && id < kTableSize) return index.table[static_cast<size_t>(id)];
    return index.outside ? find(items, byId(id)) : nullptr;
}

// The first item of an id keeps its place.
template <class Item>
void Machine::enter(Index<Item>& index, Item& item) {
    const int id = item.get_name();
    if (id < 0 || id >= kTableSize) {
        index.outside = true;
        return;
    }
    Item*& slot = index.table[static_cast<size_t>(id)];
    if (!slot) slot = &item;
}

template <class Item>
void Machine::rebuild(Index<Item>& index, const std::vector<std::unique_ptr<Item>>& items) {
    index = Index<Item>();
    // Entering in the order added lets the earliest item win again where ids repeat.
    for (const auto& item : items) enter(index, *item);
}

void Machine::renamed() {
    rebuild(m_stateIndex, m_states);
    rebuild(m_eventIndex, m_events);
}

State& Machine::state(int id) {
    State* found = findState(id);
    // Failed lookups share one placeholder, so whatever a caller sets on it is still there at the
    // next failed lookup.
    return found ? *found : m_dummyState;
}

State& Machine::state(const std::string& name) {
    State* found = find(m_states, byName(name));
    return found ? *found : m_dummyState;
}

Event& Machine::event(int id) {
    Event* found = findEvent(id);
    return found ? *found : m_dummyEvent;
}

Event& Machine::event(const std::string& name) {
    Event* found = find(m_events, byName(name));
    return found ? *found : m_dummyEvent;
}

State* Machine::find_state(std::string_view name) const { return find(m_states, byName(name)); }

Event* Machine::find_event(std::string_view name) const { return find(m_events, byName(name)); }

bool Machine::is_exist_state(int id) const { return findState(id) != nullptr; }

bool Machine::is_exist_state(const std::string& name) const { return find(m_states, byName(name)) != nullptr; }

bool Machine::is_exist_event(int id) const { return findEvent(id) != nullptr; }

bool Machine::is_exist_event(const std::string& name) const { return find(m_events, byName(name)) != nullptr; }

void Machine::start(int id) {
    State* next = findState(id);
    if (!next) {
        engine::log("state machine: cannot start unknown state %d", id);
        return;
    }
    // Starting the state that is already current still runs its deactivation and activation
    // callbacks. Queued events stay queued and meet the new state.
    switchTo(*next);
}

void Machine::push_event(int id) {
    const Event* queued = findEvent(id);
    if (!queued) {
        engine::log("state machine: unknown event %d pushed", id);
        return;
    }
    m_queue.push_back(queued);
}

// Takes the events queued so far. Callbacks of a switch may queue more and process them at
// once (a nested call takes only those); the rest wait for the next call.
void Machine::process() {
    const size_t begin = m_claimed;
    const size_t end = m_queue.size();
    if (begin == end) return;
    // Claiming the range before running callbacks keeps a nested call off it. With A and B queued,
    // this call takes 0 to 2; if A's callback pushes C and calls process(), the nested call takes
    // 2 to 3, so C is applied before B.
    m_claimed = end;
    ++m_processDepth;
    // By index: callbacks may queue events, which moves the queue.
    for (size_t next = begin; next < end; ++next) {
        // Without a current state the event is used up with no effect.
        if (!m_current) continue;
        if (State* target = findState(m_current->process(*m_queue[next]))) switchTo(*target);
    }
    // Outer calls still index into the queue, so a nested call must not erase from it.
    if (--m_processDepth > 0) return;
    // Erases only claimed events; those pushed by callbacks and not yet taken move to the front
    // for the next call.
    m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(m_claimed));
    m_claimed = 0;
}

void Machine::switchTo(State& next) {
    // Both pointers change before the callbacks run, so a deactivation callback already sees the
    // new state as current.
    m_previous = m_current;
    m_current = &next;
    if (m_previous) m_previous->onDeactivate();
    m_current->onActivate();
}

}  // namespace FiniteState
