// An action that does all its work in its first step.
#pragma once

#include "engine/actions/Action.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        m_done = false;
    }
    void step(float) override {
        m_done = true;
        update(1);
    }

private:
    bool m_done = false;
};

}  // namespace engine
