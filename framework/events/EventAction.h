// Events that run or stop a named action of the context on a target node, or stop all of the target's actions.
#pragma once

#include <string>

#include "framework/events/EventBase.h"

namespace engine {
class Action;
}

class EventAction : public EventBase {
public:
    static IntrusivePtr<EventAction> create() { return make_intrusive<EventAction>(); }
    IntrusivePtr<EventBase> clone() const override { return copyOf(*this); }
    virtual bool init() { return true; }

    // "run": a copy of the action runs on the target; "stop": the target stops that copy.
    void execute(NodeExt* context) override;
    // "action" and "state"; other names go to the base.
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) override;

protected:
    std::string m_actionName;
    std::string m_state;
};

class EventRunAction : public EventAction {
public:
    static IntrusivePtr<EventRunAction> create() { return make_intrusive<EventRunAction>(); }
    IntrusivePtr<EventBase> clone() const override { return copyOf(*this); }
    bool init() override;
};

class EventStopAction : public EventAction {
public:
    static IntrusivePtr<EventStopAction> create() { return make_intrusive<EventStopAction>(); }
    IntrusivePtr<EventBase> clone() const override { return copyOf(*this); }
    bool init() override;
};

class EventStopAllAction : public EventAction {
public:
    static IntrusivePtr<EventStopAllAction> create() { return make_intrusive<EventStopAllAction>(); }
    IntrusivePtr<EventBase> clone() const override { return copyOf(*this); }
    void execute(NodeExt* context) override;
};
