/*
 * Checks that a freshly created node has one reference, a zero anchor and no size.
 */
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Node.h"

using namespace engine;

TEST(Node, DefaultsArePlainNode) {
    IntrusivePtr<Node> node = Node::create();
    EXPECT_EQ(node->getReferenceCount(), 1u);
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(node->getContentSize(), Size(0, 0));
}
