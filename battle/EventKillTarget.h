// A declarative event that drops a unit's health to 0 (the board kills it in its next frame): the board's unit of a name, or the running unit's first target.
#pragma once

#include <string>

#include "framework/events/EventBase.h"

class EventKillTarget : public EventBase {
public:
    static IntrusivePtr<EventKillTarget> create() { return make_intrusive<EventKillTarget>(); }
    bool init() { return true; }

    // The context must be a unit; a victim that does not exist leaves everything as it is.
    void execute(NodeExt* context) override;
    // "target" (a node name); other names go to the base.
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) override;

private:
    std::string m_target;
};
