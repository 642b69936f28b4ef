// An action spread over its duration. Its first step only starts the clock (elapsed 0), so
// an action run now makes its first visible change one step later.
#pragma once

#include <algorithm>

#include "engine/actions/Action.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration) {
        m_duration = std::max(duration, 0.f);
        m_elapsed = 0;
        m_firstTick = true;
        return true;
    }
    float getElapsed() const { return m_elapsed; }
    bool isDone() const override { return m_elapsed >= m_duration; }
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        m_elapsed = 0;
        m_firstTick = true;
    }
    void step(float dt) override {
        if (m_firstTick) {
            m_firstTick = false;
            m_elapsed = 0;
        } else {
            m_elapsed += dt;
        }
        float t = m_duration > 0 ? std::clamp(m_elapsed / m_duration, 0.f, 1.f) : 1.f;
        update(t);
        if (m_duration <= 0) m_elapsed = 1;  // zero-length intervals finish in their first step
    }

protected:
    float m_elapsed = 0;
    bool m_firstTick = true;
};

}  // namespace engine
