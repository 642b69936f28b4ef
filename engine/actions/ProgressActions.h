// Actions that move a progress timer's percentage: ProgressTo from its current value,
// ProgressFromTo between two given values. Targets that are not progress timers stay as they are.
#pragma once

#include "engine/actions/PropertyAction.h"

namespace engine {

class ProgressFromTo : public PropertyAction<float> {
public:
    static IntrusivePtr<ProgressFromTo> create(float duration, float from, float to) {
        return make_intrusive<ProgressFromTo>(duration, from, to);
    }
    bool init(float duration, float from, float to);

    IntrusivePtr<Action> clone() const override { return finishClone(create(m_duration, m_from, m_to)); }
    IntrusivePtr<Action> reverse() const override { return create(m_duration, m_to, m_from); }

protected:
    // The percentage to start from: `from`, whatever the timer shows.
    float read(const Node& target) const override;
    void write(Node& target, const float& percentage) const override;
    float deltaFrom(const float& start) const override { return m_to - start; }

    float m_from = 0;
    float m_to = 0;
};

class ProgressTo : public ProgressFromTo {
public:
    static IntrusivePtr<ProgressTo> create(float duration, float percentage) {
        return make_intrusive<ProgressTo>(duration, percentage);
    }
    bool init(float duration, float percentage) { return ProgressFromTo::init(duration, 0, percentage); }

    IntrusivePtr<Action> clone() const override { return finishClone(create(m_duration, m_to)); }
    IntrusivePtr<Action> reverse() const override { return nullptr; }

protected:
    // The timer's percentage at the start.
    float read(const Node& target) const override;
};

}  // namespace engine
