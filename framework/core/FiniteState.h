// A finite-state machine of integer-identified states and events with queued, batched transitions.
// Once built, pushing and processing events allocates nothing: the queue keeps its room, states
// and events of small ids are found through tables, and callback lists are shared with the runs
// going through them instead of copied for each run (a run copies only a state's first
// callback, which a callable of a pointer or two fits in without allocating).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace FiniteState {

class Machine;

class Event {
public:
    explicit Event(Machine& machine, int id = -1) : m_machine(&machine), m_name(id) {}

    void set_name(int id);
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
    void clear_onActivateCallBack() { m_onActivate = {}; }
    void clear_onDeactivateCallBack() { m_onDeactivate = {}; }
    void set_updateCallback(UpdateCallback callback) { m_update = std::move(callback); }

    void set_name(int id);
    int get_name() const { return m_name; }
    void set_string_name(const std::string& name) { m_stringName = name; }
    const std::string& get_string_name() const { return m_stringName; }
    Machine& machine() const { return *m_machine; }

private:
    // The first callback is held in place (most states have one, and building a state then
    // allocates no list); the others are in a list shared by the state, its copies and the runs
    // going through it. A change to a shared list changes a copy of its own, and a run holds
    // copies of both, so it goes through the callbacks it started with.
    struct Callbacks {
        Callback first;
        std::shared_ptr<std::vector<Callback>> rest;
    };

    int ownTarget(const Event& event) const;
    int resolve(const Event& event, uint64_t search) const;
    static void add(Callbacks& callbacks, Callback callback);
    static void run(const Callbacks& callbacks);

    Machine* m_machine;
    std::string m_stringName;
    int m_name;
    // Event and target state id, in the order added; a state has a few.
    std::vector<std::pair<const Event*, int>> m_transitions;
    std::vector<int> m_inherited;
    // The inheritance search that last asked this state (see Machine::nextSearch).
    mutable uint64_t m_lastSearch = 0;
    Callbacks m_onActivate;
    Callbacks m_onDeactivate;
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
    // Room for that many states and events, for a machine that knows how many it will add.
    void reserve(size_t states, size_t events);

    // The first state or event with that id or string name; the placeholder (id -1, string
    // name "dummy") when there is none.
    State& state(int id);
    State& state(const std::string& name);
    Event& event(int id);
    Event& event(const std::string& name);
    // The first state or event with that string name, or null.
    State* find_state(std::string_view name) const;
    Event* find_event(std::string_view name) const;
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
    friend class State;
    friend class Event;

    template <class Item, class Match>
    static Item* find(const std::vector<std::unique_ptr<Item>>& items, Match match);
    // Entry id: the first state or event of that id, for ids from 0 up to a small bound; the
    // others are searched.
    static constexpr int kTableSize = 32;
    template <class Item>
    using Table = std::array<Item*, kTableSize>;
    // A table and whether some of its items have ids outside it (-1 for "no transition" is
    // asked often: it is searched only then).
    template <class Item>
    struct Index {
        Table<Item> table{};
        bool outside = false;
    };
    template <class Item>
    static Item* findById(const Index<Item>& index, const std::vector<std::unique_ptr<Item>>& items, int id);
    template <class Item>
    static void enter(Index<Item>& index, Item& item);
    template <class Item>
    static void rebuild(Index<Item>& index, const std::vector<std::unique_ptr<Item>>& items);
    State* findState(int id) const { return findById(m_stateIndex, m_states, id); }
    Event* findEvent(int id) const { return findById(m_eventIndex, m_events, id); }
    // A state or event changed its id: the tables are built again.
    void renamed();
    uint64_t nextSearch() { return ++m_searches; }
    void switchTo(State& next);

    State* m_current = nullptr;
    State* m_previous = nullptr;
    std::vector<std::unique_ptr<State>> m_states;
    std::vector<std::unique_ptr<Event>> m_events;
    Index<State> m_stateIndex;
    Index<Event> m_eventIndex;
    // Events queued; those from m_claimed on are not yet taken by a process() under way. The
    // outermost process() drops the taken ones, keeping the room for the next events.
    std::vector<const Event*> m_queue;
    size_t m_claimed = 0;
    int m_processDepth = 0;
    uint64_t m_searches = 0;
    State m_dummyState;
    Event m_dummyEvent;
};

}  // namespace FiniteState
