// An event that adds nodes to a target: nodes built once with the description, and fresh nodes from files on each run.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Node.h"
#include "framework/events/EventBase.h"

class EventCreateNode : public EventBase {
public:
    enum PositionMethod { kByContext = 0, kOffset = 1 };

    static IntrusivePtr<EventCreateNode> create() { return make_intrusive<EventCreateNode>(); }
    bool init() { return true; }

    void execute(NodeExt* context) override;
    // "additionalzorder", "posinfo_offset", "posinfo_method"; other names go to the base.
    void setParam(const std::string& name, const std::string& value) override;
    std::string getParam(const std::string& name) override;
    // "node": one node built now; "nodes": one for each child; "path": a file built at each run.
    bool loadXmlEntity(const std::string& tag, const pugi::xml_node& element) override;

private:
    void addToTarget(engine::Node* target, engine::Node* node, NodeExt* context) const;
    void appendNode(const pugi::xml_node& element);

    engine::Vec2 m_offset;
    int m_positionMethod = kByContext;
    int m_additionalZOrder = 0;
    std::vector<IntrusivePtr<engine::Node>> m_nodes;
    std::vector<std::string> m_paths;
};
