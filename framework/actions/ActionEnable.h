// Instant actions that switch their target's "enabled" property on (ActionEnable) or off (ActionDisable).
#pragma once

#include "engine/actions/ActionInstant.h"

// Sets "enabled" to a fixed text through the loader's property dispatch.
class ActionSetEnabled : public engine::ActionInstant {
public:
    bool init() { return true; }
    void update(float t) override;

protected:
    virtual const char* enabledText() const = 0;
};

class ActionEnable : public ActionSetEnabled {
public:
    static IntrusivePtr<ActionEnable> create() { return make_intrusive<ActionEnable>(); }
    IntrusivePtr<engine::Action> clone() const override { return finishClone(create()); }

protected:
    const char* enabledText() const override { return "yes"; }
};

class ActionDisable : public ActionSetEnabled {
public:
    static IntrusivePtr<ActionDisable> create() { return make_intrusive<ActionDisable>(); }
    IntrusivePtr<engine::Action> clone() const override { return finishClone(create()); }

protected:
    const char* enabledText() const override { return "no"; }
};
