/*
 * Adds nodes to a target from two sources. Elements read with the description become nodes at once
 * and are kept in a list, while file paths are only remembered and loaded anew on each run. Both
 * kinds go through the same step, which parents the node, places it and then derives its drawing
 * order from the final position.
 */
#include "framework/events/EventCreateNode.h"

#include "engine/core/ClampedCast.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/NodeExt.h"
#include "framework/values/ValueConversions.h"

void EventCreateNode::execute(NodeExt* context) {
    engine::Node* target = getTarget(context);
    if (!target) return;
    // Prebuilt nodes join the tree on the first run only; later runs find them parented.
    for (const IntrusivePtr<engine::Node>& node : m_nodes) {
        if (node && !node->getParent()) addToTarget(target, node, context);
    }
    for (const std::string& path : m_paths) {
        // The context's directory stays booked just for this load, and is released before the
        // result is checked so that a failed load releases it too.
        xmlLoader::bookDirectory(context);
        IntrusivePtr<engine::Node> node = xmlLoader::load_node(path, "", 0);
        xmlLoader::unbookDirectory(context);
        if (node) addToTarget(target, node, context);
    }
}

void EventCreateNode::addToTarget(engine::Node* target, engine::Node* node, NodeExt* context) const {
    target->addChild(node);
    // With a node built at (10, 20), an offset of (5, 0) and the context at (100, 50), "offset"
    // puts it at (5, 0) and "bycontext" at (115, 70).
    if (m_positionMethod == kOffset) {
        node->setPosition(m_offset);
    } else if (m_positionMethod == kByContext) {
        engine::Node* contextNode = context->as_node_pointer();
        const engine::Vec2 origin = contextNode ? contextNode->getPosition() : engine::Vec2::ZERO;
        node->setPosition(node->getPosition() + m_offset + origin);
    }
    // Nodes lower on the screen are drawn in front.
    node->setLocalZOrder(engine::clampedCast<int>(static_cast<float>(m_additionalZOrder) - node->getPositionY()));
}

void EventCreateNode::setParam(const std::string& name, const std::string& value) {
    if (name == "additionalzorder") {
        m_additionalZOrder = strToInt(value);
    } else if (name == "posinfo_offset") {
        m_offset = strToPoint(value);
    } else if (name == "posinfo_method") {
        // An empty value selects "bycontext"; an unknown one leaves the method as it was.
        if (value.empty() || value == "bycontext") m_positionMethod = kByContext;
        if (value == "offset") m_positionMethod = kOffset;
    } else {
        EventBase::setParam(name, value);
    }
}

std::string EventCreateNode::getParam(const std::string& name) {
    if (name == "additionalzorder") return intToStr(m_additionalZOrder);
    if (name == "posinfo_offset") return pointToStr(m_offset);
    if (name == "posinfo_method") return m_positionMethod == kOffset ? "offset" : "bycontext";
    return "";
}

void EventCreateNode::appendNode(const pugi::xml_node& element) {
    // A load without a result is stored as null, which execute skips.
    m_nodes.push_back(xmlLoader::load_node(element, "", 0));
}

bool EventCreateNode::loadXmlEntity(const std::string& tag, const pugi::xml_node& element) {
    if (tag == "node") {
        appendNode(element);
    } else if (tag == "nodes") {
        for (pugi::xml_node child : element.children()) {
            // Comments and text between the elements are children too and must not be built as
            // nodes.
            if (child.type() == pugi::node_element) appendNode(child);
        }
    } else if (tag == "path") {
        m_paths.push_back(element.attribute("file").as_string());
    } else {
        return false;
    }
    return true;
}
