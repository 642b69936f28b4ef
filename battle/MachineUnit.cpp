/*
 * Runs a unit through its nine states by timers and queued events. Entering a state sets the
 * shared timer and calls the matching on_ hook; each frame then counts the timer down and queues
 * an event when it is due. The queue is applied at the start of the next update, or at once by
 * move, stop and die. Durations and the charge come from load_params, and the captured target
 * decides whether firing may go on.
 */
#include "battle/MachineUnit.h"

#include "framework/values/ValueRange.h"

namespace {

// Both name tables are indexed by id - 1, so their order must follow the StateId and EventId
// enums.
const char* const kStateNames[] = {"sleep",    "cocking",    "relaxation", "readyfire", "charging",
                                   "waittarget", "move",     "stop",       "death"};
const char* const kEventNames[] = {"seetarget", "ready", "charge", "notarget", "relax",
                                   "sleep",     "move",  "stop",   "die"};

// The frame callbacks receive the address of update's dt as an untyped pointer.
float dtOf(void* argument) { return *static_cast<float*>(argument); }

// Seconds a state may last and shots a charge may hold; damaged numbers read as 0.
constexpr ValueRange<float> kSecondsRange{0, 3600};
constexpr ValueRange<int> kChargeRange{0, 1000};

// An absent number reads as 0 without the check (which would find nothing to tell): most
// states of a unit file are untimed, and units are built for every shot.
float seconds(const pugi::xml_node& element, const char* name) {
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) return 0;
    return checkedValue(element, name, attribute.as_string(), attribute.as_float(0), 0.0f, kSecondsRange);
}

float duration(const pugi::xml_node& params, const char* state) { return seconds(params.child(state), "duration"); }

}  // namespace

// One bound serves both loops because there are as many events as states, with ids 1 to 9. The
// states must be added before they can be named, and the machine starts last.
bool MachineUnit::initMachine() {
    reserve(kStateDeath, kStateDeath);
    for (int id = 1; id <= kStateDeath; ++id) add_event(id).set_string_name(kEventNames[id - 1]);
    addStates();
    for (int id = 1; id <= kStateDeath; ++id) state(id).set_string_name(kStateNames[id - 1]);
    start(kStateSleep);
    return true;
}

// The callbacks read the durations when a state is entered, not when it is added, so values loaded
// or set later still take effect from the next entry.
void MachineUnit::addStates() {
    add_state(kStateSleep, [this] {
        m_timer = 0;
        on_sleep(0);
    });
    add_state(kStateCocking, [this] {
        startTimed(m_cockingDuration);
        on_cocking(m_cockingDuration);
    }).set_updateCallback([this](void* dt) { countDown(dtOf(dt), kEventReady); });
    add_state(kStateRelaxation, [this] {
        startTimed(m_relaxationDuration);
        on_relaxation(m_relaxationDuration);
    }).set_updateCallback([this](void* dt) { countDown(dtOf(dt), kEventSleep); });
    add_state(kStateReadyFire, [this] {
        // A timer of 0 makes the first shot due in the first frame of the state; the fire delay
        // applies only between shots.
        m_timer = 0;
        m_shotsLeft = m_chargeVolume;
        on_readyfire(m_fireDelay);
    }).set_updateCallback([this](void* dt) { readyfireFrame(dtOf(dt)); });
    add_state(kStateCharging, [this] {
        startTimed(m_chargingDuration);
        on_charging(m_chargingDuration);
    }).set_updateCallback([this](void* dt) {
        if (countDown(dtOf(dt), kEventReady)) m_shotsLeft = m_chargeVolume;
    });
    add_state(kStateWaitTarget, [this] {
        startTimed(m_waitDuration);
        on_waittarget(m_waitDuration);
    }).set_updateCallback([this](void* dt) { countDown(dtOf(dt), kEventRelax); });
    add_state(kStateMove, [this] { on_move(); }).set_updateCallback([this](void* dt) {
        // With always-move on, update makes the step itself; stepping here as well would move the
        // unit twice in a frame.
        if (!m_alwaysMove) move_update(dtOf(dt));
    });
    add_state(kStateStop, [this] { on_stop(); }).set_updateCallback([this](void* dt) { stop_update(dtOf(dt)); });
    FiniteState::State& death = add_state(kStateDeath, [this] {
        startTimed(m_deathDuration);
        on_die();
    });
    // Tied to leaving the death state, not to the timer, so the finish hook runs after the stop
    // event has been processed.
    death.add_onDeactivateCallBack([this] { on_die_finish(); });
    // Death alone ends at 0, not within the frame tolerance of the other timed states.
    death.set_updateCallback([this](void* argument) {
        const float dt = dtOf(argument);
        m_timer -= dt;
        die_update(dt);
        // A death of duration 0 is due in its first frame, since the timer is then already below
        // zero.
        if (m_timer <= 0) MachineExt::push_event(kEventStop);
    });
}

void MachineUnit::startTimed(float duration) { m_timer = duration; }

bool MachineUnit::countDown(float dt, int eventId) {
    m_timer -= dt;
    if (m_timer > kTimerEpsilon) return false;
    MachineExt::push_event(eventId);
    return true;
}

void MachineUnit::readyfireFrame(float dt) {
    readyfire_update(dt);
    // Checked before the timer, so a unit that needs a target does not fire in the frame it finds
    // it has none.
    if (m_needsTarget && !m_target) {
        MachineExt::push_event(kEventNoTarget);
        return;
    }
    m_timer -= dt;
    if (m_timer > kTimerEpsilon) return;
    if (m_shotsLeft > 0) {
        // Adding the delay instead of resetting the timer carries the overshoot into the next
        // interval. With a delay of 0.1 and frames of 0.03, the first shot leaves 0.07, and the
        // second comes three frames later at -0.02 and leaves 0.08. At most one shot is fired per
        // frame.
        m_timer += m_fireDelay;
        // Shots are numbered from 0: a charge of 3 gives 0, 1 and 2. The count drops only after
        // the hook, so getShotsLeft still includes the current shot there.
        on_shoot(static_cast<unsigned>(m_chargeVolume - m_shotsLeft));
        --m_shotsLeft;
    }
    // The last shot asks for a recharge in the same frame; a charge volume of 0 does so without
    // firing.
    if (m_shotsLeft <= 0) MachineExt::push_event(kEventCharge);
}

void MachineUnit::update(float dt) {
    // Events queued during the previous frame change the state first, so the frame below runs for
    // the new state.
    process();
    if (FiniteState::State* current = current_state()) current->update(&dt);
    if (!m_alwaysMove) return;
    // The flag is off during the step, so isAlwaysMove answers false inside move_update.
    m_alwaysMove = false;
    move_update(dt);
    m_alwaysMove = true;
}

void MachineUnit::capture_target(Unit* unit) {
    // A plain pointer that keeps nothing alive: whoever captured the unit must capture null before
    // it is destroyed.
    m_target = unit;
    MachineExt::push_event(unit ? kEventSeeTarget : kEventNoTarget);
}

void MachineUnit::move() {
    MachineExt::push_event(kEventMove);
    process();
}

void MachineUnit::stop() {
    MachineExt::push_event(kEventStop);
    process();
}

// Applies the whole queue, so events queued earlier are handled in the same call as the death.
void MachineUnit::die() {
    MachineExt::push_event(kEventDie);
    process();
}

void MachineUnit::load_params(const pugi::xml_node& element) {
    const pugi::xml_node readyfire = element.child("state_readyfire");
    const pugi::xml_attribute volume = readyfire.attribute("charge_volume");
    m_chargeVolume =
        volume ? checkedValue(readyfire, "charge_volume", volume.as_string(), volume.as_int(0), 0, kChargeRange) : 0;
    m_shotsLeft = m_chargeVolume;
    m_fireDelay = seconds(readyfire, "delay");
    // A unit needs a target to fire unless its file says otherwise.
    m_needsTarget = readyfire.attribute("havetarget").as_bool(true);
    m_waitDuration = duration(element, "state_waittarget");
    m_cockingDuration = duration(element, "state_cocking");
    m_chargingDuration = duration(element, "state_charging");
    m_relaxationDuration = duration(element, "state_relaxation");
    m_deathDuration = duration(element, "state_death");
    m_alwaysMove = element.child("state_move").attribute("alwaysmove").as_bool(false);
}
