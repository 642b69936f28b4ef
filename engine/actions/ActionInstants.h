// The instant actions: CallFunc calls a function; RemoveSelf, Show, Hide and ToggleVisibility
// change the target. Each does its work when its first step (or its sequence) reaches it.
#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function. The function may stop or run actions or remove the target.
class CallFunc : public ActionInstant {
public:
    static IntrusivePtr<CallFunc> create(std::function<void()> function) {
        return make_intrusive<CallFunc>(std::move(function));
    }
    bool init(std::function<void()> function);

    IntrusivePtr<Action> clone() const override { return finishClone(create(m_function)); }
    IntrusivePtr<Action> reverse() const override { return clone(); }
    void update(float t) override;

private:
    std::function<void()> m_function;
};

// Removes the target from its parent with cleanup (its actions and schedules stop).
class RemoveSelf : public ActionInstant {
public:
    static IntrusivePtr<RemoveSelf> create() { return make_intrusive<RemoveSelf>(); }
    bool init() { return true; }

    IntrusivePtr<Action> clone() const override { return finishClone(create()); }
    IntrusivePtr<Action> reverse() const override { return clone(); }
    void update(float t) override;
};

// Makes the target visible.
class Show : public ActionInstant {
public:
    static IntrusivePtr<Show> create() { return make_intrusive<Show>(); }
    bool init() { return true; }

    IntrusivePtr<Action> clone() const override { return finishClone(create()); }
    IntrusivePtr<Action> reverse() const override;
    void update(float t) override;
};

// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static IntrusivePtr<Hide> create() { return make_intrusive<Hide>(); }
    bool init() { return true; }

    IntrusivePtr<Action> clone() const override { return finishClone(create()); }
    IntrusivePtr<Action> reverse() const override { return Show::create(); }
    void update(float t) override;
};

// Flips the target's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static IntrusivePtr<ToggleVisibility> create() { return make_intrusive<ToggleVisibility>(); }
    bool init() { return true; }

    IntrusivePtr<Action> clone() const override { return finishClone(create()); }
    IntrusivePtr<Action> reverse() const override { return clone(); }
    void update(float t) override;
};

}  // namespace engine
