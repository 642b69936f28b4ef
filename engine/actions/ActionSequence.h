// Composition of finite actions: Sequence runs them one after another, Spawn all at once.
#pragma once

#include <utility>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

using FiniteTimeActions = std::vector<IntrusivePtr<FiniteTimeAction>>;

// What Sequence and Spawn share: their creation from a list of actions (or a pair), the list,
// and a clone made of clones of every action.
template <class Group>
class ActionGroup : public ActionInterval {
public:
    static IntrusivePtr<Group> create(const FiniteTimeActions& actions) { return make_intrusive<Group>(actions); }
    static IntrusivePtr<Group> create(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create(FiniteTimeActions{first, second});
    }

    const FiniteTimeActions& getActions() const { return m_actions; }

    IntrusivePtr<Action> clone() const override {
        FiniteTimeActions clones;
        for (const auto& action : m_actions) clones.push_back(cloneOf(*action));
        return finishClone(create(clones));
    }

protected:
    // Keeps the actions that are not null.
    void setActions(const FiniteTimeActions& actions) {
        FiniteTimeActions kept;
        for (const auto& action : actions)
            if (action) kept.push_back(action);
        m_actions = std::move(kept);
    }

    FiniteTimeActions m_actions;
};

// Runs its actions in order over the sum of their durations. Each action starts (reads its
// start values) when the sequence reaches it; instants and zero-length actions fire then.
// Actions already finished stay finished if an ease moves time backwards.
class Sequence : public ActionGroup<Sequence> {
public:
    // Null entries are skipped; an empty sequence is a no-op that ends in its first step.
    bool init(const FiniteTimeActions& actions);

    // The reversed actions in reverse order; null when one of them has no reverse.
    IntrusivePtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<float> m_begins;  // start time of each action within the sequence
    size_t m_finished = 0;        // actions completed; the next one may be running
    bool m_currentStarted = false;
};

// Runs its actions together; lasts as long as the longest, shorter ones simply end earlier.
class Spawn : public ActionGroup<Spawn> {
public:
    // Null entries are skipped.
    bool init(const FiniteTimeActions& actions);

    // Every action reversed and delayed so that all of them end together, mirroring the start.
    IntrusivePtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<bool> m_done;
};

}  // namespace engine
