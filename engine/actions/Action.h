// Base of every action: something that changes a target node over time, stepped by the
// action manager.
#pragma once

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // An independent copy, not started, with the same tag.
    virtual IntrusivePtr<Action> clone() const = 0;
    // The opposite motion, or null when the action has none.
    virtual IntrusivePtr<Action> reverse() const { return nullptr; }

    virtual void startWithTarget(Node* target) { m_target = target; m_originalTarget = target; }
    // Called once when the action finishes or is removed; the target link is dropped.
    virtual void stop() { m_target = nullptr; }
    // Advances by dt seconds of (scaled) time.
    virtual void step(float dt) = 0;
    // Applies progress t in [0, 1].
    virtual void update(float t) { (void)t; }
    virtual bool isDone() const { return true; }

    Node* getTarget() const { return m_target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    void setTarget(Node* target) { m_target = target; }
    // Binds the action to the node it is run on before it starts (the action manager's lookup key).
    void setOriginalTarget(Node* target) { m_originalTarget = target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    // Copies what every clone shares (the tag) into `copy` and returns it.
    template <class T>
    IntrusivePtr<Action> finishClone(IntrusivePtr<T> copy) const {
        if (copy) copy->setTag(m_tag);
        return copy;
    }

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = INVALID_TAG;
};

// The clone of an action, typed as the action's own class (a clone keeps its class).
template <class T>
IntrusivePtr<T> cloneOf(const T& action) {
    return IntrusivePtr<T>(static_cast<T*>(action.clone().get()));
}
// The reverse of an action as a T (e.g. a FiniteTimeAction or an ActionInterval); null when
// there is no reverse or it is not a T (the reverse of a Hide is a Show).
template <class T>
IntrusivePtr<T> reverseOf(const T& action) {
    return IntrusivePtr<T>(dynamic_cast<T*>(action.reverse().get()));
}

// An action with a known duration, which sequences and spawns can hold.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }

protected:
    float m_duration = 0;
};

}  // namespace engine
