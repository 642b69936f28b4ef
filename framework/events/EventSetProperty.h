// An event that sets one property of a target node, by table id or, for names outside the table, by name.
#pragma once

#include <string>

#include "framework/events/EventBase.h"

class EventSetProperty : public EventBase {
public:
    static IntrusivePtr<EventSetProperty> create() { return make_intrusive<EventSetProperty>(); }
    IntrusivePtr<EventBase> clone() const override { return copyOf(*this); }
    bool init() { return true; }

    void execute(NodeExt* context) override;
    // "property" (looked up in the property table) and "value"; other names go to the base.
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) override;

private:
    int m_propertyId = 0;
    std::string m_propertyName;
    std::string m_value;
};
