/*
 * Pins down how a node behaves in the scene tree: coordinate conversion, child order and lookup,
 * inherited opacity and colour, entering and exiting, and the schedules tied to its running state.
 * The pure geometry and tree tests work on loose nodes, while those about callbacks put nodes
 * under a running scene and step time by ticking the Director. Most callback tests count calls, so
 * a paused, kept or dropped schedule shows in whether the count moves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "tests/engine/DirectorTestSupport.h"

using namespace engine;

namespace {

class NodeTest : public test::DirectorTest {
protected:
    // A scene that is running after one frame.
    IntrusivePtr<Scene> runScene() {
        IntrusivePtr<Scene> scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        // A scene switch takes effect in a frame, so one must pass before the scene runs; a step
        // of zero does that without advancing time.
        Director::getInstance().tick(0);
        return scene;
    }
};

// Rotation works with sines and cosines in floats, so results such as a zero coordinate come out
// only nearly exact and are compared with a tolerance.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

}  // namespace

TEST_F(NodeTest, DefaultsOfNodeLayerAndScene) {
    IntrusivePtr<Node> node = Node::create();
    // The returned pointer holds the only reference: creation leaves no extra one behind that
    // would leak the node.
    EXPECT_EQ(node->getReferenceCount(), 1u);
    EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(node->getContentSize(), Size(0, 0));
    EXPECT_EQ(node->getColor(), Color3B::WHITE);

    IntrusivePtr<Layer> layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Director::getInstance().getVisibleSize());
    layer->setPosition(10, 20);
    // The origin sits at the position although the anchor is the middle.
    expectNear(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(10, 20));
}

TEST_F(NodeTest, TransformsMapPointsBothWays) {
    // Each case is used in both directions: local must map to world, and world back to local.
    struct Case {
        const char* what;
        Vec2 position, anchor;
        Size size;
        float scaleX, scaleY, rotation;
        Vec2 local, world;
    };
    // Scaling about the anchor: half of 40x20 puts the anchor at (20,10), the local point (40,20)
    // lies (20,10) from it, scales by 2 and 3 to (40,30), and lands at (140,130) from position
    // (100,100). Rotation about the anchor: the anchor is at (0,5), the point (100,5) lies (100,0)
    // from it, a clockwise quarter turn makes that (0,-100), and position (50,50) gives (50,-50).
    const Case cases[] = {
        {"translation", {10, 20}, {0, 0}, {0, 0}, 1, 1, 0, {1, 2}, {11, 22}},
        {"anchor places its point at the position", {100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 0, {20, 10}, {100, 100}},
        {"scale about the anchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 2, 3, 0, {40, 20}, {140, 130}},
        {"negative x scale mirrors", {0, 0}, {0, 0}, {0, 0}, -1, 1, 0, {5, 1}, {-5, 1}},
        {"rotation is clockwise", {0, 0}, {0, 0}, {0, 0}, 1, 1, 90, {1, 0}, {0, -1}},
        {"rotation about the anchor", {50, 50}, {0, 0.5f}, {100, 10}, 1, 1, 90, {100, 5}, {50, -50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IntrusivePtr<Node> node = Node::create();
        node->setContentSize(c.size);
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        expectNear(node->convertToWorldSpace(c.local), c.world);
        expectNear(node->convertToNodeSpace(c.world), c.local);
    }
}

TEST_F(NodeTest, WorldTransformComposesParents) {
    IntrusivePtr<Node> parent = Node::create();
    IntrusivePtr<Node> child = Node::create();
    parent->addChild(child);
    parent->setPosition(100, 0);
    parent->setScale(2);
    child->setPosition(10, 10);
    // The child's position is added first, then the parent's scale and position: (1,0) becomes
    // (11,10), doubled (22,20), moved (122,20).
    expectNear(child->convertToWorldSpace(Vec2(1, 0)), Vec2(122, 20));
    // Moving the parent is seen by the child at once.
    parent->setPosition(0, 0);
    expectNear(child->convertToWorldSpace(Vec2(0, 0)), Vec2(20, 20));
}

TEST_F(NodeTest, BoundingBoxIsInParentSpace) {
    IntrusivePtr<Node> node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(100, 100);
    node->setRotation(90);
    Rect box = node->getBoundingBox();
    // The quarter turn swaps the sides, so 40x20 becomes 20 wide and 40 high. The centre stays at
    // (100,100) because the anchor is the middle, which puts the lower left corner at (100 - 10,
    // 100 - 20).
    EXPECT_NEAR(box.origin.x, 90, 1e-3f);
    EXPECT_NEAR(box.origin.y, 80, 1e-3f);
    EXPECT_NEAR(box.size.width, 20, 1e-3f);
    EXPECT_NEAR(box.size.height, 40, 1e-3f);
}

TEST_F(NodeTest, ChildrenSortByZThenArrival) {
    IntrusivePtr<Node> parent = Node::create();
    IntrusivePtr<Node> a = Node::create(), b = Node::create(), c = Node::create();
    parent->addChild(a, 5);
    parent->addChild(b, -1);
    // Same z as the first child, so only the order of arrival can place it after that one.
    parent->addChild(c, 5);
    EXPECT_EQ(a->getLocalZOrder(), 5);
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildren(), (NodeList{b.get(), a.get(), c.get()}));
    // Raising one of the two tied children moves it past the other, so z outranks arrival.
    a->setLocalZOrder(6);
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildren(), (NodeList{b.get(), c.get(), a.get()}));
}

TEST_F(NodeTest, LookupByNameTagAndScene) {
    IntrusivePtr<Scene> scene = Scene::create();
    IntrusivePtr<Node> child = Node::create();
    IntrusivePtr<Node> grandchild = Node::create();
    scene->addChild(child, 0, "child");
    child->addChild(grandchild, 0, 7);
    EXPECT_EQ(scene->getChildByName("child"), child.get());
    EXPECT_EQ(child->getChildByTag(7), grandchild.get());
    // The scene is found through the parent links, two levels up, although it was never run.
    EXPECT_EQ(grandchild->getScene(), scene.get());
    child->removeFromParent();
    // The grandchild still has its own parent; it loses the scene because the link above that
    // parent was cut.
    EXPECT_EQ(grandchild->getScene(), nullptr);
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    IntrusivePtr<Node> parent = Node::create();
    IntrusivePtr<Node> child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    // The two opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.25, stored as
    // 64. The child's own value stays 128, so the parent can change later without losing it.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 128));
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    parent->setCascadeColorEnabled(false);
    // Switching the cascade off takes effect at once and the child shows its own colour again,
    // which the parent never overwrote.
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
}

TEST_F(NodeTest, EnterAndExitFollowTheOrderOfTheirSteps) {
    IntrusivePtr<Scene> scene = runScene();
    IntrusivePtr<Node> parent = Node::create();
    IntrusivePtr<Node> child = Node::create();
    parent->addChild(child);
    // Both flags start at the opposite of the expected value, so the test also fails if a callback
    // is never called. They record that a child's enter callback comes before its parent counts as
    // running, and that a parent's exit callback comes while the child is still running.
    bool parentRunningWhenChildEntered = true;
    child->setOnEnterCallback([&] { parentRunningWhenChildEntered = parent->isRunning(); });
    bool childRunningAtParentExit = false;
    parent->setOnExitCallback([&] { childRunningAtParentExit = child->isRunning(); });

    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    EXPECT_FALSE(parentRunningWhenChildEntered);

    parent->removeFromParent();
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(child->isRunning());
    EXPECT_TRUE(childRunningAtParentExit);
}

TEST_F(NodeTest, ExitPausesTheSubtreeAndEnterResumesIt) {
    IntrusivePtr<Scene> scene = runScene();
    IntrusivePtr<Node> layer = Node::create();
    IntrusivePtr<Node> child = Node::create();
    layer->addChild(child);
    scene->addChild(layer);
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, "count");
    Director::getInstance().tick(0.1f);
    EXPECT_EQ(ticks, 1);

    // A manual exit notification, as a modal layer stack gives the layer below.
    layer->onExit();
    Director::getInstance().tick(0.1f);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(layer->getParent(), scene.get());  // still in the tree, still drawn
    layer->onEnter();
    Director::getInstance().tick(0.1f);
    EXPECT_EQ(ticks, 2);
}

TEST_F(NodeTest, ScheduledBeforeEnterStartsPaused) {
    IntrusivePtr<Scene> scene = runScene();
    IntrusivePtr<Node> node = Node::create();
    int ticks = 0;
    // The node is not running yet, so its schedule is stored but paused: the tick before it is
    // added counts nothing, and entering the scene starts it without a second call to schedule.
    node->schedule([&](float) { ++ticks; }, "count");
    Director::getInstance().tick(0.1f);
    EXPECT_EQ(ticks, 0);
    scene->addChild(node);
    Director::getInstance().tick(0.1f);
    EXPECT_EQ(ticks, 1);
}

TEST_F(NodeTest, RemovalWithCleanupStopsSchedulesAndActions) {
    IntrusivePtr<Scene> scene = runScene();
    IntrusivePtr<Node> node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "count");
    // False keeps schedules across the removal, as moving a node to another parent needs. The
    // plain removeFromParent further down does clean up, so adding the node again does not bring
    // its schedule back.
    node->removeFromParentAndCleanup(false);
    scene->addChild(node);
    Director::getInstance().tick(0.1f);
    EXPECT_EQ(ticks, 1);  // re-parenting without cleanup keeps the schedule
    node->removeFromParent();
    scene->addChild(node);
    Director::getInstance().tick(0.1f);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(node->isScheduled("count"));
}

TEST_F(NodeTest, NodeMayRemoveAndReleaseItselfInsideItsOwnCallback) {
    IntrusivePtr<Scene> scene = runScene();
    Node* raw = nullptr;
    {
        // The inner block ends this pointer's life, so the scene's reference is the one keeping
        // the node. Removing the node from its own callback then gives that reference up while the
        // scheduler is still calling into it.
        IntrusivePtr<Node> node = Node::create();
        raw = node.get();
        scene->addChild(node);
    }
    int after = 0;
    raw->schedule([raw](float) { raw->removeFromParent(); }, "suicide");
    IntrusivePtr<Node> other = Node::create();
    scene->addChild(other);
    // Registered after the node that removes itself, to show that the rest of the step still runs
    // and that later steps do too.
    other->schedule([&](float) { ++after; }, "other");
    Director::getInstance().tick(0.1f);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(after, 1);
    Director::getInstance().tick(0.1f);
    EXPECT_EQ(after, 2);
}

TEST_F(NodeTest, UpdateReceivesScaledTime) {
    struct Counter : Node {
        float total = 0;
        void update(float dt) override { total += dt; }
    };
    IntrusivePtr<Scene> scene = runScene();
    IntrusivePtr<Counter> counter = make_intrusive<Counter>();
    scene->addChild(counter);
    counter->scheduleUpdate();
    // The scale is applied before the node sees the time: 0.1 s * 2.5 = 0.25 s.
    Director::getInstance().getScheduler()->setTimeScale(2.5f);
    Director::getInstance().tick(0.1f);
    EXPECT_NEAR(counter->total, 0.25f, 1e-6f);
}
