#include "engine/scene/ParallaxNode.h"

#include <algorithm>

namespace engine {

void ParallaxNode::addChild(Node* child, int z, const Vec2& ratio, const Vec2& offset) {
    if (!child) return;
    Node::addChild(child, z);
    m_entries.push_back({child, ratio, offset});
    placeChild(m_entries.back());
}

void ParallaxNode::removeChild(Node* child, bool cleanup) {
    std::erase_if(m_entries, [child](const Entry& entry) { return entry.child == child; });
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup) {
    m_entries.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

void ParallaxNode::setPosition(const Vec2& position) {
    Node::setPosition(position);
    for (const Entry& entry : m_entries) placeChild(entry);
}

void ParallaxNode::placeChild(const Entry& entry) const {
    // The node's own move carries the child by the full position; take back the share the
    // ratio does not want.
    Vec2 carried(m_position.x * (entry.ratio.x - 1), m_position.y * (entry.ratio.y - 1));
    entry.child->setPosition(entry.offset + carried);
}

}  // namespace engine
