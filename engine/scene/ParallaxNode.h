// A container whose parallax children follow its position by their own ratio: a child with
// ratio (0.5, 1) moves half as far sideways as the node and fully up and down.
#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class ParallaxNode : public Node {
public:
    static IntrusivePtr<ParallaxNode> create() { return make_intrusive<ParallaxNode>(); }

    // Adds a child that sits at `offset` when the node is at the origin and moves by
    // `ratio` times the node's position. Children added the plain way move as usual.
    void addChild(Node* child, int z, const Vec2& ratio, const Vec2& offset);
    using Node::addChild;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void setPosition(const Vec2& position) override;
    using Node::setPosition;

    const char* typeName() const override { return "ParallaxNode"; }

private:
    struct Entry {
        Node* child;
        Vec2 ratio;
        Vec2 offset;
    };
    void placeChild(const Entry& entry) const;

    std::vector<Entry> m_entries;
};

}  // namespace engine
