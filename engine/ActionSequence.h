// Composition of finite actions: Sequence runs them one after another, Spawn all at once.
#pragma once

#include <vector>

#include "engine/ActionInterval.h"

namespace engine {

using FiniteTimeActions = std::vector<IntrusivePtr<FiniteTimeAction>>;

// Runs its actions in order over the sum of their durations. Each action starts (reads its
// start values) when the sequence reaches it; instants and zero-length actions fire then.
// Actions already finished stay finished if an ease moves time backwards.
class Sequence : public ActionInterval {
public:
    static IntrusivePtr<Sequence> create(const FiniteTimeActions& actions) { return make_intrusive<Sequence>(actions); }
    static IntrusivePtr<Sequence> create(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create(FiniteTimeActions{first, second});
    }
    // Null entries are skipped; an empty sequence is a no-op that ends in its first step.
    bool init(const FiniteTimeActions& actions);

    const FiniteTimeActions& getActions() const { return m_actions; }

    IntrusivePtr<Action> clone() const override;
    // The reversed actions in reverse order; null when one of them has no reverse.
    IntrusivePtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    FiniteTimeActions m_actions;
    std::vector<float> m_begins;  // start time of each action within the sequence
    size_t m_finished = 0;        // actions completed; the next one may be running
    bool m_currentStarted = false;
};

// Runs its actions together; lasts as long as the longest, shorter ones simply end earlier.
class Spawn : public ActionInterval {
public:
    static IntrusivePtr<Spawn> create(const FiniteTimeActions& actions) { return make_intrusive<Spawn>(actions); }
    static IntrusivePtr<Spawn> create(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create(FiniteTimeActions{first, second});
    }
    // Null entries are skipped.
    bool init(const FiniteTimeActions& actions);

    const FiniteTimeActions& getActions() const { return m_actions; }

    IntrusivePtr<Action> clone() const override;
    // Every action reversed and delayed so that all of them end together, mirroring the start.
    IntrusivePtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    FiniteTimeActions m_actions;
    std::vector<bool> m_done;
};

}  // namespace engine
