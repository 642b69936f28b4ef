/*
 * Pins down how a node is found from a starting node, by a path of names or a list of tags, and
 * when a point counts as inside one. The fixture builds the same small tree for each test and
 * holds its nodes by counted pointers, so the plain pointers that lookups return stay valid while
 * a test compares them.
 */
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/nodes/NodePath.h"
#include "tests/support/GlobalStateReset.h"

using engine::Node;

namespace {

// scene > menu > button, scene > label; tags 1 (menu) and 2 (button).
class NodePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        menu = Node::create();
        button = Node::create();
        label = Node::create();
        scene->addChild(menu, 0, "menu");
        menu->setTag(1);
        menu->addChild(button, 0, "button");
        button->setTag(2);
        scene->addChild(label, 0, "label");
    }

    IntrusivePtr<engine::Scene> scene;
    IntrusivePtr<Node> menu, button, label;
    GlobalStateReset globalState;
};

}  // namespace

TEST_F(NodePathTest, WalksNamesParentsAndTheScene) {
    struct Case {
        const char* path;
        Node* from;
        Node* expected;
    };
    // A leading slash starts at the top of the tree and not at the given node, so /label works
    // from the button. Climbing above the scene, as ../.. does from the menu, gives null.
    const Case cases[] = {
        {"menu/button", scene, button},
        {"..", button, menu},
        {"../../label", button, label},
        {"./button/.", menu, button},
        {"/label", button, label},
        {"/", button, scene},
        {"menu//button", scene, nullptr},  // an empty piece of a relative path finds nothing
        {"nothing", scene, nullptr},
        {"../..", menu, nullptr},
        {"", menu, menu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getNodeByPath(c.from, c.path), c.expected) << c.path;
    }
    EXPECT_EQ(getNodeByPath(nullptr, "menu"), nullptr);
}

TEST_F(NodePathTest, AbsolutePathOfADetachedNodeUsesTheRunningScene) {
    auto& director = engine::Director::getInstance();
    director.runWithScene(scene);
    // Takes up the pending scene without a tick. The loose node has no parent to climb to, so its
    // absolute path is looked up in this scene.
    director.applyPendingScene();
    IntrusivePtr<Node> loose = Node::create();
    EXPECT_EQ(getNodeByPath(loose, "/menu/button"), button.get());
}

TEST_F(NodePathTest, TagPaths) {
    EXPECT_EQ(getNodeByTagsPath(scene, {1, 2}), button.get());
    // Each tag is looked for one level further down. The button with tag 2 is a grandchild of the
    // scene, so {2} alone misses it.
    EXPECT_EQ(getNodeByTagsPath(scene, {2}), nullptr);
    EXPECT_EQ(getNodeByTagsPath(scene, {}), scene.get());
}

TEST_F(NodePathTest, PointInsideVisibleNodesOnly) {
    button->setContentSize({10, 10});
    // Position 5 and size 10 make a box from 5 to 15 on both axes: 6 lies inside, 5 on the edge
    // and 16 beyond it.
    button->setPosition(5, 5);
    EXPECT_TRUE(checkPointInNode(button, {6, 6}));
    EXPECT_FALSE(checkPointInNode(button, {5, 6}));  // edges are outside
    EXPECT_FALSE(checkPointInNode(button, {16, 6}));
    // The button's own flag stays on; a hidden parent is enough to rule it out.
    menu->setVisible(false);
    EXPECT_FALSE(checkPointInNode(button, {6, 6}));
    EXPECT_FALSE(checkPointInNode(nullptr, {0, 0}));
}
