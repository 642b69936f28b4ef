// Actions that move a progress timer's percentage: ProgressTo from its current value,
// ProgressFromTo between two given values. Targets that are not progress timers stay as they are.
#pragma once

#include "engine/ActionInterval.h"

namespace engine {

class ProgressTimer;

class ProgressFromTo : public ActionInterval {
public:
    static IntrusivePtr<ProgressFromTo> create(float duration, float from, float to) {
        return make_intrusive<ProgressFromTo>(duration, from, to);
    }
    bool init(float duration, float from, float to);

    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ProgressTimer* m_timer = nullptr;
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
    void startWithTarget(Node* target) override;
};

}  // namespace engine
