// The nine-state machine that times a battle unit: sleeping, cocking, firing, charging, waiting, relaxing, moving, stopped, dying.
#pragma once

#include <pugixml.hpp>

#include "framework/core/MachineExt.h"

class Unit;

class MachineUnit : public MachineExt {
public:
    enum StateId : int {
        kStateSleep = 1, kStateCocking, kStateRelaxation, kStateReadyFire, kStateCharging,
        kStateWaitTarget, kStateMove, kStateStop, kStateDeath,
    };
    enum EventId : int {
        kEventSeeTarget = 1, kEventReady, kEventCharge, kEventNoTarget, kEventRelax,
        kEventSleep, kEventMove, kEventStop, kEventDie,
    };
    // A timed state (but death) ends in the frame its timer falls to this many seconds or below,
    // so a duration that is a whole number of frames is not stretched by rounding.
    static constexpr float kTimerEpsilon = 1.0f / 120;

    MachineUnit() = default;

    // Pushes "seetarget" for a unit, "notarget" for null, and remembers the unit.
    virtual void capture_target(Unit* unit);
    // Kept as a named hook: a machine unit remembers its target but answers none.
    virtual Unit* get_target() { return nullptr; }
    // Adds the nine states and events and starts sleeping.
    virtual bool initMachine();
    virtual void on_shoot(unsigned /*index*/) {}
    virtual void on_sleep(float /*duration*/) {}
    virtual void on_cocking(float /*duration*/) {}
    virtual void on_relaxation(float /*duration*/) {}
    virtual void on_readyfire(float /*delay*/) {}
    virtual void on_charging(float /*duration*/) {}
    virtual void on_waittarget(float /*duration*/) {}
    virtual void on_move() {}
    virtual void on_stop() {}
    virtual void on_die() {}
    virtual void on_die_finish() {}
    virtual void readyfire_update(float /*dt*/) {}
    virtual void move_update(float /*dt*/) {}
    virtual void stop_update(float /*dt*/) {}
    virtual void die_update(float /*dt*/) {}

    // Applies the queued events, runs the current state's frame, then the always-move step.
    void update(float dt);
    // Push the event and apply the queue at once.
    void move();
    void stop();
    void die();

    // The params section: state_readyfire, state_waittarget, state_cocking, state_charging,
    // state_relaxation, state_death, state_move.
    void load_params(const pugi::xml_node& element) override;
    // Queues the event of that name (unit files use "seetarget", "move", ...).
    void push_event(const std::string& name) { MachineExt::push_event(event(name).get_name()); }
    using MachineExt::push_event;

    // The current state's id, 0 before the machine starts.
    int getStateId() const { return current_state() ? current_state()->get_name() : 0; }
    float getTimer() const { return m_timer; }
    void setTimer(float timer) { m_timer = timer; }
    int getShotsLeft() const { return m_shotsLeft; }
    float getFireDelay() const { return m_fireDelay; }
    void setFireDelay(float delay) { m_fireDelay = delay; }
    int getChargeVolume() const { return m_chargeVolume; }
    // A full charge of that many shots.
    void setChargeVolume(int volume) { m_chargeVolume = m_shotsLeft = volume; }
    float getChargingDuration() const { return m_chargingDuration; }
    void setChargingDuration(float duration) { m_chargingDuration = duration; }
    bool isAlwaysMove() const { return m_alwaysMove; }
    void setAlwaysMove(bool alwaysMove) { m_alwaysMove = alwaysMove; }
    Unit* getCapturedTarget() const { return m_target; }

private:
    void addStates();
    // timer -= dt; queues the event when the timer is due; answers whether it was due.
    bool countDown(float dt, int eventId);
    void readyfireFrame(float dt);
    void startTimed(float duration);

    float m_cockingDuration = 0;
    float m_relaxationDuration = 0;
    float m_chargingDuration = 0;
    float m_waitDuration = 0;
    float m_fireDelay = 0;
    bool m_needsTarget = true;
    int m_shotsLeft = 0;
    int m_chargeVolume = 0;
    float m_deathDuration = 0;
    bool m_alwaysMove = false;
    float m_timer = 0;
    Unit* m_target = nullptr;
};
