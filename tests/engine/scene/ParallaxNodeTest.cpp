/*
 * Checks that a parallax node shifts its children by a ratio of its own position, and that plain
 * or removed children are left alone. Moving the parent rewrites the children's local positions,
 * so each expectation is checked both as a sum of positions and as a converted world point.
 */
#include <gtest/gtest.h>

#include "engine/scene/ParallaxNode.h"
#include "tests/engine/DirectorTestSupport.h"

using namespace engine;

namespace {
class ParallaxNodeTest : public test::DirectorTest {};
}  // namespace

TEST_F(ParallaxNodeTest, ChildrenFollowTheNodeByTheirRatio) {
    IntrusivePtr<ParallaxNode> parallax = ParallaxNode::create();
    IntrusivePtr<Node> far = Node::create();
    IntrusivePtr<Node> near = Node::create();
    IntrusivePtr<Node> plain = Node::create();
    plain->setPosition(3, 3);
    parallax->addChild(far, -1, Vec2(0.5f, 1), Vec2(10, 20));
    parallax->addChild(near, 1, Vec2(2, 0), Vec2::ZERO);
    parallax->addChild(plain);
    EXPECT_EQ(far->getPosition(), Vec2(10, 20));

    parallax->setPosition(100, 40);
    // World position is offset plus ratio times the parent's position. With the parent at
    // (100,40), far gets 10 + 0.5 * 100 = 60 and 20 + 1 * 40 = 60, and near gets 2 * 100 = 200 and
    // 0 * 40 = 0. The plain child has no ratio and simply moves along.
    struct Case {
        Node* child;
        Vec2 world;
    } cases[] = {
        {far, {10 + 50, 20 + 40}},
        {near, {200, 0}},
        {plain, {103, 43}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.child->getPosition() + parallax->getPosition(), c.world);
        EXPECT_EQ(c.child->convertToWorldSpace(Vec2::ZERO), c.world);
    }

    parallax->removeChild(far);
    parallax->setPosition(0, 0);
    EXPECT_EQ(near->getPosition(), Vec2::ZERO);
    // The removed child keeps the local position it had last, its world point (60,60) less the
    // parent's (100,40).
    EXPECT_EQ(far->getPosition(), Vec2(10 + 50 - 100, 20)) << "a removed child is no longer moved";
}
