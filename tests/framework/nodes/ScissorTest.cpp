/*
 * Checks that a Scissor keeps its inner content node out of the callers' way, passes lifecycle and
 * opacity on to its children, and clips what they draw. The structural tests build small node
 * trees and compare parents, lookups and running state. The clipping test needs a whole frame:
 * visit() queues the draw commands, render() runs them, and a ClipProbe among the children notes
 * the view's scissor rectangle when its own command has its turn.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/GLView.h"
#include "engine/render/Renderer.h"
#include "framework/nodes/NodePath.h"
#include "framework/nodes/Scissor.h"
#include "tests/framework/MenuTestSupport.h"

namespace {

// Records the view's clipping state at its place in the drawing order.
class ClipProbe : public engine::Node {
public:
    static IntrusivePtr<ClipProbe> create() { return make_intrusive<ClipProbe>(); }
    // The state is read inside the queued command and not in draw() itself, because the clip is
    // only in force while the queue runs. The command captures this, so a probe must outlive
    // render(). A disabled scissor is recorded as Rect::ZERO.
    void draw(engine::Renderer* renderer, const engine::AffineTransform&, uint32_t) override {
        renderer->addCustomCommand(getGlobalZOrder(), [this] {
            engine::GLView* view = engine::Director::getInstance().getOpenGLView();
            seen.push_back(view->isScissorEnabled() ? view->getScissorRect() : engine::Rect::ZERO);
        });
    }
    std::vector<engine::Rect> seen;
};

using ScissorTest = MenuFixture;

TEST_F(ScissorTest, ChildrenGoToTheContentNodeAndAreFoundByNameAndPath) {
    auto scissor = Scissor::create();
    auto clipped = engine::Node::create();
    auto inner = engine::Node::create();
    inner->setName("inner");
    clipped->addChild(inner.get());
    scissor->addChild(clipped.get(), 0, "clipped");
    auto free = engine::Node::create();
    scissor->addChildNotScissor(free.get(), 0, "free");

    EXPECT_EQ(clipped->getParent(), scissor->getContent());
    EXPECT_EQ(scissor->getContent()->getParent(), scissor.get());
    EXPECT_EQ(free->getParent(), scissor.get());
    EXPECT_EQ(scissor->getChildrenCount(), 1u);
    EXPECT_EQ(scissor->getChildren().front(), clipped.get());
    EXPECT_EQ(scissor->getChildByName("clipped"), clipped.get());
    // A path going down skips the content node, but a path going up does not: two steps from inner
    // pass clipped and end at the content node, not at the scissor.
    EXPECT_EQ(getNodeByPath(scissor.get(), "clipped/inner"), inner.get());
    EXPECT_EQ(getNodeByPath(inner.get(), "../.."), scissor->getContent());
    // Adding goes back to the content node after an unclipped add.
    auto later = engine::Node::create();
    scissor->addChild(later.get());
    EXPECT_EQ(later->getParent(), scissor->getContent());
}

TEST_F(ScissorTest, EnterExitAndFadesReachBothKindsOfChildren) {
    auto scissor = Scissor::create();
    auto clipped = engine::Node::create();
    auto free = engine::Node::create();
    scissor->addChild(clipped.get());
    scissor->addChildNotScissor(free.get());
    scene->addChild(scissor.get());
    EXPECT_TRUE(clipped->isRunning());
    EXPECT_TRUE(free->isRunning());
    scissor->setOpacity(100);
    EXPECT_EQ(clipped->getDisplayedOpacity(), 100);
    EXPECT_EQ(free->getDisplayedOpacity(), 100);
    scissor->removeFromParent();
    EXPECT_FALSE(clipped->isRunning());
    EXPECT_FALSE(free->isRunning());
}

TEST_F(ScissorTest, TouchAreaIsTheScissorRectangle) {
    auto scissor = Scissor::create();
    scissor->setScissorRect(engine::Rect(100, 50, 200, 100));
    // The rectangle spans x 100 to 300 and y 50 to 150, so (90, 60) lies left of it and (150, 151)
    // just past its far y edge. Hiding the node rejects even the point that was accepted before.
    EXPECT_TRUE(scissor->checkTouchInScissorArea(engine::Vec2(150, 60)));
    EXPECT_FALSE(scissor->checkTouchInScissorArea(engine::Vec2(90, 60)));
    EXPECT_FALSE(scissor->checkTouchInScissorArea(engine::Vec2(150, 151)));
    scissor->setVisible(false);
    EXPECT_FALSE(scissor->checkTouchInScissorArea(engine::Vec2(150, 60)));
}

TEST_F(ScissorTest, ClippingNestsInsideAnOuterClipAndRestoresIt) {
    engine::GLView* view = engine::Director::getInstance().getOpenGLView();
    ASSERT_NE(view, nullptr);
    auto outer = Scissor::create();
    outer->setScissorRect(engine::Rect(0, 0, 300, 300));
    outer->setScissorEnabled(true);
    auto inner = Scissor::create();
    // Moved by 200, the inner rectangle covers 200 to 500 on both axes. Cut with the outer 0 to
    // 300 this leaves 200 to 300, the 100 x 100 rectangle expected from innerProbe.
    inner->setPosition(200, 200);
    inner->setScissorRect(engine::Rect(0, 0, 300, 300));
    inner->setScissorEnabled(true);
    auto apart = Scissor::create();
    apart->setPosition(1000, 0);
    apart->setScissorRect(engine::Rect(0, 0, 100, 100));
    apart->setScissorEnabled(true);
    auto innerProbe = ClipProbe::create();
    auto apartProbe = ClipProbe::create();
    auto outerProbe = ClipProbe::create();
    inner->addChild(innerProbe.get());
    apart->addChild(apartProbe.get());
    outer->addChild(inner.get());
    outer->addChild(apart.get());
    // Added last, so its command comes after both nested scissors and shows whether each of them
    // put the outer clip back.
    outer->addChild(outerProbe.get());

    engine::Renderer renderer;
    outer->visit(&renderer, engine::AffineTransform(), 0);
    renderer.render();
    EXPECT_EQ(innerProbe->seen, std::vector<engine::Rect>{engine::Rect(200, 200, 100, 100)});
    // No overlap keeps the outer clip.
    EXPECT_EQ(apartProbe->seen, std::vector<engine::Rect>{engine::Rect(0, 0, 300, 300)});
    EXPECT_EQ(outerProbe->seen, std::vector<engine::Rect>{engine::Rect(0, 0, 300, 300)});
    EXPECT_FALSE(view->isScissorEnabled());
}

}  // namespace
