#include "engine/actions/ActionRepeat.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Rounds one step may finish: data can make a round last 1e-8 s, or ask for 2147483647
// rounds of a zero-length action.
constexpr int kMaxRoundsPerStep = 1000;

}  // namespace

// --- Repeat ------------------------------------------------------------------------------

bool Repeat::init(FiniteTimeAction* action, int times) {
    if (!action) {
        log("Repeat: no action to repeat");
        return false;
    }
    m_inner = action;
    m_times = std::max(times, 0);
    return initWithDuration(action->getDuration() * float(m_times));
}

IntrusivePtr<Action> Repeat::clone() const { return finishClone(create(cloneOf(*m_inner), m_times)); }

IntrusivePtr<Action> Repeat::reverse() const {
    IntrusivePtr<FiniteTimeAction> back = reverseOf(*m_inner);
    return back ? IntrusivePtr<Action>(create(back, m_times)) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_round = 0;
    m_innerStarted = m_times > 0;
    if (m_innerStarted) m_inner->startWithTarget(target);
}

void Repeat::stop() {
    if (m_innerStarted) {
        m_innerStarted = false;
        m_inner->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    // Progress counted in rounds; at t = 1 every remaining round completes, as far as one
    // step may go.
    const float rounds = t * float(m_times);
    for (int finished = 0; m_target && m_round < m_times; ++finished) {
        if (t < 1 && rounds < float(m_round + 1)) {
            m_inner->update(rounds - float(m_round));
            return;
        }
        if (finished == kMaxRoundsPerStep) return;
        m_inner->update(1);
        if (!m_target) return;
        m_inner->stop();
        m_innerStarted = ++m_round < m_times;
        if (m_innerStarted) m_inner->startWithTarget(m_target);
    }
}

// --- RepeatForever -------------------------------------------------------------------------

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return false;
    }
    m_inner = action;
    return true;
}

IntrusivePtr<Action> RepeatForever::clone() const { return finishClone(create(cloneOf(*m_inner))); }

IntrusivePtr<Action> RepeatForever::reverse() const {
    IntrusivePtr<ActionInterval> back = reverseOf(*m_inner);
    return back ? IntrusivePtr<Action>(create(back)) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (m_target) m_inner->stop();
    Action::stop();
}

void RepeatForever::restartInner() {
    m_inner->stop();
    m_inner->startWithTarget(m_target);
}

void RepeatForever::step(float dt) {
    m_inner->step(dt);
    // The inner step may stop this action; m_target is then null.
    for (int rounds = 1; m_target && m_inner->isDone(); ++rounds) {
        // A zero-length inner action runs once per step: it restarts for the next one.
        if (m_inner->getDuration() <= 0) {
            restartInner();
            return;
        }
        const float elapsed = m_inner->getElapsed();
        const float overshoot = elapsed - m_inner->getDuration();
        restartInner();
        m_inner->step(0);  // starts the new round's clock
        // A round far shorter than the step would restart millions of times, or for ever once
        // elapsed - duration == elapsed in floats (a duration of 1e-8): the rest of such a
        // step is dropped instead.
        if (overshoot >= elapsed || rounds >= kMaxRoundsPerStep) return;
        if (m_target) m_inner->step(overshoot);
    }
}

}  // namespace engine
