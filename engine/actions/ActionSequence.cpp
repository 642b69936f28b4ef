/*
 * Maps the progress of a group onto its children's own times, one after another in Sequence and
 * side by side in Spawn. Both turn t into a time with timeAt, pass a running child the fraction of
 * its length, and end it with update(1) followed by stop(). Sequence keeps its place in m_finished
 * and m_currentStarted, Spawn a done flag per child, so that stopping the group early stops just
 * the children still running.
 */
#include "engine/actions/ActionSequence.h"

#include <algorithm>
#include <limits>

#include "engine/actions/DelayTime.h"

namespace engine {

namespace {

// Time `t` of an action of `duration`; the end is exact so that everything finishes at t = 1.
float timeAt(float t, float duration) { return t >= 1 ? std::numeric_limits<float>::infinity() : t * duration; }

}  // namespace

// --- Sequence ----------------------------------------------------------------------------

bool Sequence::init(const FiniteTimeActions& actions) {
    setActions(actions);
    m_begins.clear();
    float begin = 0;
    for (const auto& action : m_actions) {
        // Durations 1, 2 and 0.5 give begins 0, 1 and 3 and a total of 3.5.
        m_begins.push_back(begin);
        begin += action->getDuration();
    }
    return initWithDuration(begin);
}

IntrusivePtr<Action> Sequence::reverse() const {
    FiniteTimeActions reversed;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        IntrusivePtr<FiniteTimeAction> action = reverseOf(**it);
        if (!action) return nullptr;
        reversed.push_back(action);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_finished = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    if (m_currentStarted) {
        m_currentStarted = false;
        m_actions[m_finished]->stop();
    }
    ActionInterval::stop();
}

// One call may pass through several children: with lengths 1 and 2, t = 0.5 is time 1.5, so the
// first child is finished and the second starts and gets 0.25.
void Sequence::update(float t) {
    const float now = timeAt(t, m_duration);
    // A child may stop this sequence (or remove the target) from inside; m_target is then null.
    while (m_target && m_finished < m_actions.size()) {
        FiniteTimeAction* action = m_actions[m_finished].get();
        const float begin = m_begins[m_finished];
        if (now < begin) return;
        if (!m_currentStarted) {
            m_currentStarted = true;
            action->startWithTarget(m_target);
        }
        const float length = action->getDuration();
        // A zero-length child never gets past this test, as now >= begin already holds, so the
        // division cannot be by 0.
        if (now < begin + length) {
            action->update((now - begin) / length);
            return;
        }
        action->update(1);
        if (!m_target) return;
        m_currentStarted = false;
        action->stop();
        ++m_finished;
    }
}

// --- Spawn -------------------------------------------------------------------------------

bool Spawn::init(const FiniteTimeActions& actions) {
    setActions(actions);
    float longest = 0;
    for (const auto& action : m_actions) longest = std::max(longest, action->getDuration());
    return initWithDuration(longest);
}

IntrusivePtr<Action> Spawn::reverse() const {
    FiniteTimeActions reversed;
    for (const auto& action : m_actions) {
        IntrusivePtr<FiniteTimeAction> back = reverseOf(*action);
        if (!back) return nullptr;
        // Shorter children wait first so that the reversed group mirrors the original: beside a
        // child of 3, one of 1 starts after 2.
        const float lead = m_duration - action->getDuration();
        if (lead > 0) back = Sequence::create(DelayTime::create(lead), back);
        reversed.push_back(back);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_done.assign(m_actions.size(), false);
    for (const auto& action : m_actions) action->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < m_done.size(); ++i)
        if (!m_done[i]) m_actions[i]->stop();
    // Marks every child done, so a second stop() reaches none of them.
    m_done.assign(m_actions.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const float now = timeAt(t, m_duration);
    for (size_t i = 0; i < m_actions.size() && m_target; ++i) {
        if (m_done[i]) continue;
        FiniteTimeAction* action = m_actions[i].get();
        const float length = action->getDuration();
        if (now < length) {
            action->update(now / length);
            continue;
        }
        action->update(1);
        if (!m_target) return;
        m_done[i] = true;
        action->stop();
    }
}

}  // namespace engine
