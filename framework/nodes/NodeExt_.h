// A plain engine node with the node extension, for grouping nodes that carry actions, events and params.
#pragma once

#include "engine/scene/Node.h"
#include "framework/nodes/NodeExt.h"

class NodeExt_ : public engine::Node, public NodeExt {
public:
    static IntrusivePtr<NodeExt_> create() { return make_intrusive<NodeExt_>(); }
    bool init() override { return Node::init() && NodeExt::init(); }
    const char* typeName() const override { return "NodeExt_"; }
};
