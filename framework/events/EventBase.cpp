/*
 * Supplies what concrete events share: creation by type name, the target parameters, the target
 * lookup and the running of a list. Parameters are stored as they arrive and turned into a node
 * only when an event runs, so the target is looked up afresh in that run's context.
 */
#include "framework/events/EventBase.h"

#include "framework/loader/mlObjectFactory.h"
#include "framework/nodes/NodeExt.h"
#include "framework/values/StringUtils.h"
#include "framework/values/ValueConversions.h"

IntrusivePtr<EventBase> EventBase::create(const std::string& name) {
    return mlObjectFactory::shared().build<EventBase>(name);
}

void EventBase::setParam(const std::string& name, const std::string& value) {
    if (name == "targettags") {
        std::vector<std::string> pieces;
        split(pieces, value, ',');
        // Tags accumulate over calls: "3,5" and then "7" give the path 3, 5, 7, whereas a second
        // "target" replaces the first.
        for (const std::string& piece : pieces) m_tagsToTarget.push_back(strToInt(piece));
    } else if (name == "target") {
        m_pathToTarget = value;
    }
}

const std::string& EventBase::getDescription() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    return m_description ? *m_description : kNone;
}

bool EventBase::loadXmlEntity(const std::string& /*tag*/, const pugi::xml_node& /*element*/) { return false; }

engine::Node* EventBase::getTarget(NodeExt* context) {
    if (!m_tagsToTarget.empty()) return context->getChildByPath(m_tagsToTarget);
    if (!m_pathToTarget.empty()) return context->getChildByPath(m_pathToTarget);
    return context->as_node_pointer();
}

void EventsList::execute(NodeExt* context) const {
    // A copy, so events that change this list while running cannot invalidate the walk.
    const std::vector<IntrusivePtr<EventBase>> events(begin(), end());
    for (const IntrusivePtr<EventBase>& event : events) {
        if (event) event->execute(context);
    }
}
