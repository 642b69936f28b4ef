// A finite-state machine of integer-identified states and events with queued, batched transitions.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace FiniteState {

class Machine;

class Event {
public:
    explicit Event(Machine& machine, int id = -1) : m_machine(&machine), m_name(id) {}

    void set_name(int id) { m_name = id; }
    int get_name() const { return m_name; }
    void set_string_name(const std::string& name) { m_stringName = name; }
    const std::string& get_string_name() const { return m_stringName; }
    Machine& machine() const { return *m_machine; }

private:
    Machine* m_machine;
    std::string m_stringName;
    int m_name;
};

class State {
public:
    using Callback = std::function<void()>;
    using UpdateCallback = std::function<void(void*)>;

    explicit State(Machine& machine, int id = -1) : m_machine(&machine), m_name(id) {}
    virtual ~State() = default;
    State(const State&) = default;
    State& operator=(const State&) = default;

    // The first transition added for an event wins; unknown ids are logged and ignored.
    virtual void add_transition(int eventId, int stateId);
    virtual void inherit_transitions(int stateId);
    // The target state id for the event: own transitions, then the inherited states in the
    // order added (each with its own inheritance), else -1.
    virtual int process(const Event& event) const;
    virtual void update(void* argument);
    virtual void onActivate();
    virtual void onDeactivate();

    void add_onActivateCallBack(Callback callback);
    void add_onDeactivateCallBack(Callback callback);
    void clear_onActivateCallBack() { m_onActivate.clear(); }
    void clear_onDeactivateCallBack() { m_onDeactivate.clear(); }
    void set_updateCallback(UpdateCallback callback) { m_update = std::move(callback); }

    void set_name(int id) { m_name = id; }
    int get_name() const { return m_name; }
    void set_string_name(const std::string& name) { m_stringName = name; }
    const std::string& get_string_name() const { return m_stringName; }
    Machine& machine() const { return *m_machine; }

private:
    int resolve(const Event& event, std::vector<const State*>& visited) const;
    static void run(const std::vector<Callback>& callbacks);

    Machine* m_machine;
    std::string m_stringName;
    int m_name;
    std::map<const Event*, int> m_transitions;
    std::vector<int> m_inherited;
    std::vector<Callback> m_onActivate;
    std::vector<Callback> m_onDeactivate;
    UpdateCallback m_update;
};

class Machine {
public:
    Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
    virtual ~Machine();

    // Appends a state; a non-empty callable becomes its first activation callback.
    State& add_state(int id, State::Callback onActivate = nullptr);
    Event& add_event(int id);

    // The first state or event with that id or string name; the placeholder (id -1, string
    // name "dummy") when there is none.
    State& state(int id);
    State& state(const std::string& name);
    Event& event(int id);
    Event& event(const std::string& name);
    bool is_exist_state(int id) const;
    bool is_exist_state(const std::string& name) const;
    bool is_exist_event(int id) const;
    bool is_exist_event(const std::string& name) const;

    // Switches to the state at once.
    void start(int id);
    // Queues the event; it is applied by the next process().
    virtual void push_event(int id);
    // Applies the events queued so far, in order, each against the state reached by the one before.
    void process();

    State* current_state() const { return m_current; }
    State* previous_state() const { return m_previous; }

private:
    template <class Item, class Match>
    static Item* find(const std::vector<std::unique_ptr<Item>>& items, Match match);
    void switchTo(State& next);

    State* m_current = nullptr;
    State* m_previous = nullptr;
    std::vector<std::unique_ptr<State>> m_states;
    std::vector<std::unique_ptr<Event>> m_events;
    std::deque<const Event*> m_queue;
    State m_dummyState;
    Event m_dummyEvent;
};

}  // namespace FiniteState
