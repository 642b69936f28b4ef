// An event that adds parameters to an analytics event being accumulated, and optionally sends it.
#pragma once

#include <string>

#include "framework/events/EventBase.h"
#include "framework/values/ParamCollection.h"

class EventStatisticAccumulate : public EventBase {
public:
    static IntrusivePtr<EventStatisticAccumulate> create() { return make_intrusive<EventStatisticAccumulate>(); }
    IntrusivePtr<EventBase> clone() const override { return copyOf(*this); }
    bool init() { return true; }

    void execute(NodeExt* context) override;
    // "event", "params" (collection text) and "push"; other names go to the base.
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) override;

private:
    std::string m_event;
    ParamCollection m_params;
    bool m_push = false;
};
