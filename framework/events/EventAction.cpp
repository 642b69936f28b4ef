#include "framework/events/EventAction.h"

#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "framework/nodes/NodeExt.h"

namespace {

// Running copies carry this tag so that "stop" finds them. A stored action gets its own
// integer on first use (unless data code gave it one), counted from a range that engine
// code does not use for its own tags.
int copyTagOf(engine::Action& stored) {
    static int nextTag = 0x45560000;
    if (stored.getTag() == engine::Action::INVALID_TAG) stored.setTag(nextTag++);
    return stored.getTag();
}

std::string contextName(NodeExt* context) {
    engine::Node* node = context->as_node_pointer();
    return node ? node->getName() : "";
}

}  // namespace

void EventAction::execute(NodeExt* context) {
    IntrusivePtr<engine::Action> action = context->getAction(m_actionName);
    engine::Node* target = getTarget(context);
    if (!target) {
        engine::log("EventAction::execute: cannot find target. context: [%s], path: [%s]",
                    contextName(context).c_str(), getPathToTarget().c_str());
    }
    if (!action) {
        engine::log("EventAction::execute: cannot find action. context: [%s], action name: [%s]",
                    contextName(context).c_str(), m_actionName.c_str());
    }
    if (!target || !action) return;
    const int tag = copyTagOf(*action);
    if (m_state == "run") {
        IntrusivePtr<engine::Action> copy = action->clone();
        copy->setTag(tag);
        target->runAction(copy);
    } else if (m_state == "stop") {
        target->stopActionByTag(tag);
    }
}

void EventAction::setParam(const std::string& name, const std::string& value) {
    if (name == "action") {
        m_actionName = value;
    } else if (name == "state") {
        m_state = value;
    } else {
        EventBase::setParam(name, value);
    }
}

std::string EventAction::getParam(const std::string& name) {
    if (name == "action") return m_actionName;
    if (name == "state") return m_state;
    return "";
}

bool EventRunAction::init() {
    m_state = "run";
    return true;
}

bool EventStopAction::init() {
    m_state = "stop";
    return true;
}

void EventStopAllAction::execute(NodeExt* context) {
    if (engine::Node* target = getTarget(context)) target->stopAllActions();
}
