/*
 * Runs createnode events and checks what appears under the layer node, where it is placed and how
 * it is ordered. Each test wraps its events in a context description, runs the event named make
 * once or twice and then inspects the layer's children. Nodes described inside the event are added
 * a single time however often it runs, while a path to a file yields another node at each run. The
 * booked testitem type lets a description produce a menu item whose callback can be triggered.
 */
#include "framework/loader/mlObjectFactory.h"
#include "tests/framework/EventTestSupport.h"

#include "engine/ui/MenuItem.h"

namespace {

class EventCreateNodeTest : public LoaderPathTest {
protected:
    void SetUp() override {
        LoaderPathTest::SetUp();
        mlObjectFactory::shared().book<engine::MenuItem>("testitem");
    }
    // The text is pasted between the opening and closing tags of the make event, so a caller may
    // close that event and open another one, as the callback test does. The position 100x200 is
    // what the placement cases add.
    IntrusivePtr<NodeExt_> contextWith(const std::string& events) {
        return extFromText(R"(<root type="nodeext" name="ctx" pos="100x200">
            <children><node type="node" name="layer"/></children>
            <events><event name="make">)" + events + "</event></events></root>");
    }
    engine::Node* layerOf(NodeExt_* context) { return context->getChildByPath("layer"); }
};

INSTANTIATE_LOADER_PATHS(EventCreateNodeTest);

TEST_P(EventCreateNodeTest, ANodeBuiltWithTheDescriptionIsAddedOnce) {
    auto context = contextWith(R"(<createnode target="layer"><node type="node" name="smoke"/></createnode>)");
    context->runEvent("make");
    context->runEvent("make");
    ASSERT_EQ(layerOf(context)->getChildrenCount(), 1u);
    EXPECT_EQ(layerOf(context)->getChildren()[0]->getName(), "smoke");
}

TEST_P(EventCreateNodeTest, EveryChildOfNodesIsBuiltOnce) {
    auto context = contextWith(R"(<createnode target="layer"><nodes>
        <a type="node"/><b type="node"/><c type="nosuchtype"/></nodes></createnode>)");
    context->runEvent("make");
    context->runEvent("make");
    // Two of the three descriptions have a known type. The count is 2 and not 4 after two runs,
    // because the second run adds nothing.
    EXPECT_EQ(layerOf(context)->getChildrenCount(), 2u);
}

TEST_P(EventCreateNodeTest, APathBuildsAFreshNodeAtEveryRunAnswersCallbacksFromTheContext) {
    const std::string path = writeFile("item.xml", R"(<item type="testitem" callback="runevent:hit"/>)");
    auto context = contextWith(R"(<createnode target="layer"><path file=")" + path + R"("/>
        <path file="missing_file.xml"/></createnode></event><event name="hit">
        <setproperty property="tag" value="42"/>)");
    context->runEvent("make");
    context->runEvent("make");
    // One item per run makes two; the path to a missing file adds none.
    ASSERT_EQ(layerOf(context)->getChildrenCount(), 2u);
    auto* item = dynamic_cast<engine::MenuItem*>(layerOf(context)->getChildren()[1]);
    ASSERT_TRUE(item);
    // The callback names the event hit, which the item does not have itself. It is answered by the
    // context, whose tag becomes 42 although the item hangs under the layer.
    item->activate();
    EXPECT_EQ(context->getTag(), 42);
}

struct PlaceCase {
    const char* name;
    const char* attributes;
    const char* nodePos;
    engine::Vec2 position;
    int z;
};

// By context, x is 10 + 1 + 100 = 111 and y is 20 + 2 + 200 = 222. The z-order is the additional
// z-order minus y, so higher nodes are drawn further back: 1000 - 300 = 700. The fraction is cut
// after subtracting: 3 - 0.5 = 2.5 gives 2, whereas cutting y first would give 3.
const PlaceCase kPlaces[] = {
    {"by context: own position + offset + context position", R"(posinfo_offset="1x2")", "10x20", {111, 222}, -222},
    {"empty method is by context", R"(posinfo_method="" posinfo_offset="1x2")", "0x0", {101, 202}, -202},
    {"offset: the offset is the position", R"(posinfo_method="offset" posinfo_offset="5x300")", "10x20", {5, 300}, -300},
    {"additional z-order 1000 at y 300 gives z 700",
     R"(posinfo_method="offset" posinfo_offset="0x300" additionalzorder="1000")", "0x0", {0, 300}, 700},
    {"an unknown method keeps the earlier one",
     R"(posinfo_method="offset" posinfo_method="sideways" posinfo_offset="5x6")", "10x20", {5, 6}, -6},
    {"z-order takes the integer part", R"(posinfo_method="offset" posinfo_offset="0x0.5" additionalzorder="3")",
     "0x0", {0, 0.5f}, 2},
};

TEST_P(EventCreateNodeTest, CreatedNodesArePlacedAndOrderedByTheirHeight) {
    for (const PlaceCase& c : kPlaces) {
        SCOPED_TRACE(c.name);
        auto context = contextWith(std::string("<createnode target=\"layer\" ") + c.attributes +
                                   "><node type=\"node\" pos=\"" + c.nodePos + "\"/></createnode>");
        context->runEvent("make");
        ASSERT_EQ(layerOf(context)->getChildrenCount(), 1u);
        engine::Node* node = layerOf(context)->getChildren()[0];
        EXPECT_FLOAT_EQ(node->getPositionX(), c.position.x);
        EXPECT_FLOAT_EQ(node->getPositionY(), c.position.y);
        EXPECT_EQ(node->getLocalZOrder(), c.z);
    }
}

TEST_P(EventCreateNodeTest, AMissingTargetCreatesNothing) {
    auto context = contextWith(R"(<createnode target="nobody"><node type="node"/></createnode>)");
    context->runEvent("make");
    EXPECT_EQ(layerOf(context)->getChildrenCount(), 0u);
    // The one child is the layer, so the node was not put into the context instead.
    EXPECT_EQ(context->getChildrenCount(), 1u);
}

}  // namespace
