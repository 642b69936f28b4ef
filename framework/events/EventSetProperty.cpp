/*
 * Sets one property on the target node, with the value kept as text until the run. Without a
 * target, nothing happens.
 */
#include "framework/events/EventSetProperty.h"

#include "framework/loader/xmlLoader.h"

void EventSetProperty::execute(NodeExt* context) {
    engine::Node* target = getTarget(context);
    if (!target) return;
    // Names outside the table reach the node extension's own properties and property links.
    if (m_propertyId != 0) {
        xmlLoader::setProperty(target, m_propertyId, m_value);
    } else {
        xmlLoader::setProperty(target, m_propertyName, m_value);
    }
}

void EventSetProperty::setParam(const std::string& name, const std::string& value) {
    if (name == "property") {
        m_propertyName = value;
        // The name is resolved once here, so runs need no lookup. An id of 0 makes execute pass
        // the name instead, which is why both are kept.
        m_propertyId = xmlLoader::strToPropertyType(value);
    } else if (name == "value") {
        m_value = value;
    } else {
        EventBase::setParam(name, value);
    }
}

std::string EventSetProperty::getParam(const std::string& name) {
    if (name == "property") return m_propertyName;
    if (name == "value") return m_value;
    return "";
}
