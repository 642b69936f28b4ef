/*
 * Tests how extended nodes and layers act on text descriptions: callbacks looked up by a word and
 * an argument, actions, parameters and property links read from XML, and the closing of a layer. A
 * recording bridge takes the platform's place, so opened addresses can be counted, and log lines
 * are collected to check refusals. Callbacks are first fetched from a node and then called, and
 * closing a layer needs a running scene and a tick to take effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/core/PlatformBridge.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/LayerExt.h"
#include "framework/nodes/NodeExt_.h"
#include "tests/support/GlobalStateReset.h"
#include "tests/support/RecordingPlatformBridge.h"

namespace {

class NodeExtTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
        setPlatformBridge(&bridge);
    }
    // The bridge is a member of the fixture, so the global pointer to it is withdrawn before the
    // fixture goes away.
    void TearDown() override { setPlatformBridge(nullptr); }
    RecordingPlatformBridge bridge;
    std::vector<std::string> lines;
    // Declared last and therefore destroyed first, while the bridge and the list of lines still
    // exist.
    GlobalStateReset globalState;
};

TEST_F(NodeExtTest, CallbackDescriptions) {
    auto node = NodeExt_::create();
    EXPECT_FALSE(node->get_callback_by_description("nothing"));
    auto show = node->get_callback_by_description("runevent:show");
    ASSERT_TRUE(show);
    show(nullptr);  // no "show" list: nothing happens
    EXPECT_FALSE(node->runEvent("show"));

    struct Case {
        const char* description;
        const char* opened;
    } cases[] = {{"openurl:https://example.org", "https://example.org"}, {"openurl", ""}};
    for (const Case& c : cases) {
        bridge.opened.clear();
        auto open = node->get_callback_by_description(c.description);
        ASSERT_TRUE(open) << c.description;
        open(nullptr);
        // Only web addresses reach the platform; the empty text is logged and dropped.
        const bool web = std::string(c.opened).rfind("http", 0) == 0;
        EXPECT_EQ(bridge.opened.size(), web ? 1u : 0u) << c.description;
        if (web) {
            EXPECT_EQ(bridge.opened[0], c.opened);
        }
    }
}

TEST_F(NodeExtTest, ParamsActionsAndPropertyLinksFromDescription) {
    pugi::xml_document doc;
    doc.load_string(R"(<node type="nodeext">
        <children><node type="node" name="target"/></children>
        <actions><a name="spin" value="RotateBy[1,90]"/><a name="bad" value="Nope[]"/></actions>
        <paramcollection><speed value="3"/><word>hello</word></paramcollection>
        <propertylinks><l name="where" target="target" property="pos"/></propertylinks>
      </node>)");
    auto node = xmlLoader::load_node<NodeExt_>(doc.document_element());
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->getAction("spin"));
    // A text that builds no action does not stop the load: nothing is found under "bad", while
    // "spin" is there.
    EXPECT_FALSE(node->getAction("bad"));
    // A parameter's value may come from its value attribute, as for speed, or from the text inside
    // its element, as for word.
    EXPECT_EQ(node->getParamCollection().get("speed"), "3");
    EXPECT_EQ(node->getParamCollection().get("word"), "hello");
    // "where" is a link and not a property of the node itself, so the call returns false, yet the
    // value has gone to pos of the child "target". A false result therefore does not mean that
    // nothing changed.
    EXPECT_FALSE(xmlLoader::setProperty(node, "where", "4x5"));
    EXPECT_EQ(node->getChildByName("target")->getPosition(), engine::Vec2(4, 5));
}

TEST_F(NodeExtTest, CloseRemovesRunningLayerOneActionStepLater) {
    auto& director = engine::Director::getInstance();
    auto scene = engine::Scene::create();
    director.runWithScene(scene);
    director.tick(0);
    auto layer = LayerExt::create();
    scene->addChild(layer);
    // Closing gives the layer an action and does not detach it on the spot, so code running right
    // after the callback still finds it in the scene.
    layer->get_callback_by_description("close")(nullptr);
    EXPECT_EQ(layer->getParent(), scene.get());
    director.tick(0);
    EXPECT_EQ(layer->getParent(), nullptr);
}

TEST_F(NodeExtTest, DisappearanceOfLayerNotRunningNeedsForce) {
    auto layer = LayerExt::create();
    // The layer was never added to a scene and so is not running. Without force no action is
    // started, and with force exactly one is.
    layer->disappearance(false);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
    layer->disappearance(true);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 1u);
}

TEST_F(NodeExtTest, PushLayerRefusesPathsOutsideTheData) {
    auto& director = engine::Director::getInstance();
    director.runWithScene(engine::Scene::create());
    director.tick(0);
    auto layer = LayerExt::create();
    // The three forms are an absolute path, one that climbs out of its folder halfway through, and
    // one that does so with a backslash.
    for (const char* path : {"/etc/passwd", "ini/../../secret.xml", "..\\x.xml"}) {
        lines.clear();
        layer->get_callback_by_description(std::string("pushlayer:") + path)(nullptr);
        ASSERT_EQ(lines.size(), 1u) << path;
        EXPECT_NE(lines[0].find("refused data path"), std::string::npos) << lines[0];
    }
}

}  // namespace
