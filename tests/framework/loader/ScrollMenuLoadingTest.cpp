/*
 * Checks how the loader fills a scrolling menu from its items and children_nonscissor elements. A
 * fake menu implements the interface the loader talks to and records what it receives, while a
 * counting item shows how often onLoaded arrives. The tests are parameterised and run once for
 * each loader path. The second one loads the same elements into a node without that interface,
 * which gets them through loadXmlEntity.
 */
#include "framework/loader/mlObjectFactory.h"
#include "tests/framework/EventTestSupport.h"

#include "engine/ui/MenuItem.h"
#include "framework/widgets/ScrollMenuItems.h"

namespace {

// A menu item that counts onLoaded, as the scrolling menu's items do.
class LoadedItem : public engine::MenuItem, public NodeExt {
public:
    static IntrusivePtr<LoadedItem> create() { return make_intrusive<LoadedItem>(); }
    bool init() override { return MenuItem::init(); }
    void onLoaded() override { ++loaded; }
    int loaded = 0;
};

// The loader's view of a scrolling menu: items kept in a list, non-scissored children in another.
class FakeScrollMenu : public NodeExt_, public ScrollMenuItems {
public:
    static IntrusivePtr<FakeScrollMenu> create() { return make_intrusive<FakeScrollMenu>(); }
    // The answer depends on items already added, so the loader can use it to skip a second item of
    // the same name.
    bool hasItemNamed(const std::string& name) const override {
        for (const auto& item : items) {
            if (item->getName() == name) return true;
        }
        return false;
    }
    void addLoadedItem(engine::MenuItem* item) override {
        // The item goes into the list as well as among the children, so the test can count items
        // apart from other children and in the order they arrived.
        items.emplace_back(item);
        addChild(item);
    }
    void alignLoadedItems() override { ++aligned; }
    void addLoadedChildNotScissor(engine::Node* node, int zOrder) override {
        outside.emplace_back(node);
        addChild(node, zOrder);
    }
    bool loadXmlEntity(const std::string& tag, const pugi::xml_node& element) override {
        // Notes the tag before passing it on, so a test can see which elements the loader did not
        // handle itself.
        entities.push_back(tag);
        return NodeExt_::loadXmlEntity(tag, element);
    }

    std::vector<IntrusivePtr<engine::MenuItem>> items;
    std::vector<IntrusivePtr<engine::Node>> outside;
    std::vector<std::string> entities;
    int aligned = 0;
};

class ScrollMenuLoadingTest : public LoaderPathTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, and the two types are then booked on top of it.
        LoaderPathTest::SetUp();
        mlObjectFactory::shared().book<FakeScrollMenu>("fakescrollmenu");
        mlObjectFactory::shared().book<LoadedItem>("loadeditem");
    }
};

INSTANTIATE_LOADER_PATHS(ScrollMenuLoadingTest);

TEST_P(ScrollMenuLoadingTest, ItemsAreBuiltOncePerNameAndReceiveOnLoaded) {
    // Must be set before loading, since it turns "##second##" into "play". The third item then has
    // a name already taken and is dropped, and the fourth has an unknown type, so four elements
    // leave two items.
    xmlLoader::macros::set("second", "play");
    auto node = extFromText(R"(<m type="fakescrollmenu">
        <items><a type="loadeditem" name="shop"/><b type="loadeditem" name="##second##"/>
               <c type="loadeditem" name="play"/><d type="nosuchitem" name="x"/></items>
        <children_nonscissor><node type="node" name="arrow" z="3"/></children_nonscissor></m>)");
    auto* menu = dynamic_cast<FakeScrollMenu*>(node.get());
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->items.size(), 2u);
    EXPECT_EQ(menu->items[1]->getName(), "play");
    // Once as it is built, once more from the menu's own onLoaded walk.
    EXPECT_EQ(dynamic_cast<LoadedItem*>(menu->items[0].get())->loaded, 2);
    // Alignment is asked for once for the whole list, not after each item.
    EXPECT_EQ(menu->aligned, 1);
    ASSERT_EQ(menu->outside.size(), 1u);
    EXPECT_EQ(menu->outside[0]->getLocalZOrder(), 3);
    // Neither element may reach loadXmlEntity when the node is a scrolling menu.
    EXPECT_TRUE(menu->entities.empty());
}

TEST_P(ScrollMenuLoadingTest, OtherNodesGetItemsAndNonScissoredChildrenAsTheirOwnElements) {
    struct Recorder : public NodeExt_ {
        static IntrusivePtr<Recorder> create() { return make_intrusive<Recorder>(); }
        bool loadXmlEntity(const std::string& tag, const pugi::xml_node&) override {
            tags.push_back(tag);
            // Returning true claims the element as handled, without building anything from it.
            return true;
        }
        std::vector<std::string> tags;
    };
    mlObjectFactory::shared().book<Recorder>("recorder");
    auto node = extFromText(R"(<m type="recorder"><items><a type="loadeditem"/></items>
        <children_nonscissor><node type="node"/></children_nonscissor></m>)");
    auto* recorder = dynamic_cast<Recorder*>(node.get());
    ASSERT_TRUE(recorder);
    // The tags arrive in document order, and the container elements are passed whole rather than
    // child by child.
    EXPECT_EQ(recorder->tags, std::vector<std::string>({"items", "children_nonscissor"}));
    // The recorder built nothing, so a child here would mean the loader had added it behind the
    // node's back.
    EXPECT_EQ(recorder->getChildrenCount(), 0u);
}

}  // namespace
