// Base of the interval actions that carry one property of the target node (position, scale,
// skew, rotation, opacity) linearly from its value at the start through a delta.
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/IntrusivePtr.h"

namespace engine {

// Reads the property when the action starts and writes start + delta × t on every update.
// Subclasses say how the property is read and written and, for the "By" kind, store the
// amount given to them in m_by.
template <class V>
class PropertyAction : public ActionInterval {
public:
    using Value = V;

    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        m_start = read(*target);
        m_delta = deltaFrom(m_start);
    }
    void update(float t) override {
        if (m_target) write(*m_target, m_start + m_delta * t);
    }

protected:
    bool initBy(float duration, const Value& by) {
        m_by = by;
        return initWithDuration(duration);
    }
    virtual Value read(const Node& target) const = 0;
    virtual void write(Node& target, const Value& value) const = 0;
    // The change over the whole action for a property that is `start` at the start.
    virtual Value deltaFrom(const Value& /*start*/) const { return m_by; }

    Value m_by{};
    Value m_start{};
    Value m_delta{};
};

// The "To" counterpart of a PropertyAction subclass `By`: the delta runs from the value at the
// start to m_end. A "To" action has no reverse (it has no start of its own to go back to).
template <class By>
class PropertyTo : public By {
public:
    IntrusivePtr<Action> reverse() const override { return nullptr; }

protected:
    bool initTo(float duration, const typename By::Value& end) {
        m_end = end;
        return this->initWithDuration(duration);
    }
    typename By::Value deltaFrom(const typename By::Value& start) const override { return m_end - start; }

    typename By::Value m_end{};
};

}  // namespace engine
