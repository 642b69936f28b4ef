// Repetition of an action: Repeat runs it a number of times, RepeatForever without end.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs the inner action `times` times back to back, restarting it (fresh start values) each
// round. Instants and zero-length actions run all their rounds in one step, 1,000 at most:
// rounds past that in one step are dropped.
class Repeat : public ActionInterval {
public:
    static IntrusivePtr<Repeat> create(FiniteTimeAction* action, int times) { return make_intrusive<Repeat>(action, times); }
    // Fails on a null action; negative counts run no round.
    bool init(FiniteTimeAction* action, int times);

    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }
    int getTimes() const { return m_times; }

    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    IntrusivePtr<FiniteTimeAction> m_inner;
    int m_times = 0;
    int m_round = 0;  // rounds finished
    bool m_innerStarted = false;
};

// Runs the inner interval again and again; never done. Time past the end of a round carries
// into the next one, so long steps do not drift. One step finishes at most 1,000 rounds and
// stops early when the time left no longer shrinks; a zero-length inner action runs once a step.
class RepeatForever : public Action {
public:
    static IntrusivePtr<RepeatForever> create(ActionInterval* action) { return make_intrusive<RepeatForever>(action); }
    // Fails on a null action.
    bool init(ActionInterval* action);

    ActionInterval* getInnerAction() const { return m_inner.get(); }

    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    void restartInner();

    IntrusivePtr<ActionInterval> m_inner;
};

}  // namespace engine
