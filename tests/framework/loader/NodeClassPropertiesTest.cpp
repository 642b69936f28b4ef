/*
 * Checks that XML attributes reach the right setters of each node class. The fixture replaces the
 * image lookup with a small map of generated frames and books two extra types, then build() parses
 * a snippet and loads it as a node. A table pairs snippets with predicates on the finished node.
 * Further tests call setProperty on a plain node, and follow a callback from a menu item to an
 * event of the enclosing screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/render/Texture2D.h"
#include "engine/sprites/ProgressTimer.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImageView.h"
#include "engine/ui/UIScrollView.h"
#include "framework/loader/mlObjectFactory.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/NodeExt_.h"
#include "framework/resources/ImageLookup.h"
#include "framework/widgets/LayerBlur.h"
#include "tests/support/GlobalStateReset.h"

namespace {

using engine::ui::Button;
using engine::ui::ScrollView;

// Makes an opaque white picture with four bytes per pixel, so 30 by 40 takes 4800 bytes. The
// unusual size lets a test recognise the picture by the content size of the node that shows it.
IntrusivePtr<engine::SpriteFrame> solidFrame(int width, int height) {
    auto texture = make_intrusive<engine::Texture2D>();
    texture->initWithPixels(std::vector<uint8_t>(size_t(width * height * 4), 255), width, height, true);
    return engine::SpriteFrame::createWithTexture(texture);
}

// A node answering "useblur" through the blur mix-in.
class BlurNode : public engine::Node, public LayerBlur {
public:
    static IntrusivePtr<BlurNode> create() { return make_intrusive<BlurNode>(); }
    // Both bases have an init of their own, and the mix-in's runs only if the node's succeeded.
    bool init() override { return Node::init() && LayerBlur::init(); }

protected:
    bool isBlurNow() const override { return true; }
    void visitPlain(engine::Renderer*, const engine::AffineTransform&, uint32_t) override {}
};

class NodeClassProperties : public ::testing::Test {
protected:
    void SetUp() override {
        frames["atlas::hero.png"] = solidFrame(30, 40);
        // Hands out raw pointers: the frames stay owned by the map, which therefore has to outlive
        // the lookup. An unknown name gives null.
        setImageFrameLookup([this](const std::string& name) -> engine::SpriteFrame* {
            auto it = frames.find(name);
            return it != frames.end() ? it->second.get() : nullptr;
        });
        mlObjectFactory::shared().book<engine::MenuItem>("menuitem_plain");
        mlObjectFactory::shared().book<BlurNode>("blurnode");
    }
    // The lookup captures the fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { setImageFrameLookup(nullptr); }
    IntrusivePtr<engine::Node> build(const std::string& xml) {
        // The document is a member because nodes handed to the loader are handles into it. Each
        // call replaces the previous contents, so elements from an earlier build must not be kept.
        doc.load_string(xml.c_str());
        return xmlLoader::load_node(doc.document_element(), "", 0);
    }

    std::map<std::string, IntrusivePtr<engine::SpriteFrame>> frames;
    pugi::xml_document doc;
    GlobalStateReset globalState;
};

// Gives null for a node of another class. The predicates use the result unchecked, so the type in
// a row's XML must match the class its predicate asks for.
template <class T>
T* as(engine::Node* node) {
    return dynamic_cast<T*>(node);
}

struct Case {
    const char* xml;
    std::function<bool(engine::Node*)> holds;
};

TEST_F(NodeClassProperties, RowsApplyToTheirClasses) {
    // Besides valid values, some rows hold unknown words: "radialish" must end as BAR and
    // "diagonal" as HORIZONTAL, with the node still being built.
    const Case cases[] = {
        {R"(<n type="sprite" image="atlas::hero.png"/>)",
         [](engine::Node* n) { return n->getContentSize().width == 30 && n->getContentSize().height == 40; }},
        {R"(<n type="sprite" blending="additive"/>)",
         [](engine::Node* n) { return as<engine::Sprite>(n)->getBlendFunc() == engine::BlendFunc::ADDITIVE; }},
        {R"(<n type="progresstimer" image="atlas::hero.png" progresstype="radial" percent="40" midpoint="0.5x0"
              barchangerate="1x0"/>)",
         [](engine::Node* n) {
             // Pairs are split at the "x", so "0.5x0" is x 0.5 and y 0. The floats can be compared
             // exactly because 0.5, 1 and 0 have exact binary forms.
             auto* t = as<engine::ProgressTimer>(n);
             return t->getSprite()->getContentSize().width == 30 &&
                    t->getType() == engine::ProgressTimer::Type::RADIAL && t->getPercentage() == 40 &&
                    t->getMidpoint().x == 0.5f && t->getBarChangeRate().x == 1 && t->getBarChangeRate().y == 0;
         }},
        {R"(<n type="progresstimer" progresstype="radialish"/>)",
         [](engine::Node* n) { return as<engine::ProgressTimer>(n)->getType() == engine::ProgressTimer::Type::BAR; }},
        {R"(<n type="ui_image" image="atlas::hero.png" scale_9="1x2,3x4"/>)",
         [](engine::Node* n) {
             // The insets are written as origin, then size: "1x2,3x4" gives origin (1, 2) and size
             // (3, 4), hence x 1 and height 4.
             auto* v = as<engine::ui::ImageView>(n);
             return v->isScale9Enabled() && v->getCapInsets().origin.x == 1 && v->getCapInsets().size.height == 4 &&
                    v->getPicture()->getSpriteFrame() != nullptr;
         }},
        {R"(<n type="ui_button" imageN="atlas::hero.png" scale_effect="yes"/>)",
         [](engine::Node* n) {
             // One attribute drives two settings: "yes" gives a zoom of -0.1 and turns the pressed
             // action on, "no" in the next row gives 0 and turns it off.
             auto* b = as<Button>(n);
             return b->getZoomScale() == -0.1f && b->isPressedActionEnabled() && b->getContentSize().width == 30;
         }},
        {R"(<n type="ui_button" scale_effect="no"/>)",
         [](engine::Node* n) { return as<Button>(n)->getZoomScale() == 0 && !as<Button>(n)->isPressedActionEnabled(); }},
        {R"(<n type="ui_scroll" direction="vertical" inner_size="100x500" inner_pos="0x-20" inertiascroll="no"
              bounce="yes" scrollbarwidth="6" scrollbarcolor4="10203040" scrollbarautohide="no" clipping=""/>)",
         [](engine::Node* n) {
             // The colour is read as hexadecimal pairs for red, green, blue and opacity, so
             // "10203040" has green 0x20 and opacity 0x40. Clipping is expected to be on although
             // its value is empty.
             auto* v = as<ScrollView>(n);
             return v->getDirection() == ScrollView::Direction::VERTICAL &&
                    v->getInnerContainerSize().height == 500 && !v->isInertiaScrollEnabled() && v->isBounceEnabled() &&
                    v->getScrollBarWidth() == 6 && v->getScrollBarColor().g == 0x20 &&
                    v->getScrollBarOpacity() == 0x40 && !v->isScrollBarAutoHideEnabled() && v->isClippingEnabled();
         }},
        {R"(<n type="ui_scroll" direction="diagonal"/>)",
         [](engine::Node* n) { return as<ScrollView>(n)->getDirection() == ScrollView::Direction::HORIZONTAL; }},
        {R"(<n type="ui_scroll" direction="both"/>)",
         [](engine::Node* n) { return as<ScrollView>(n)->getDirection() == ScrollView::Direction::BOTH; }},
        {R"(<n type="menuitem_plain" enabled="no"/>)",
         [](engine::Node* n) { return !as<engine::MenuItem>(n)->isEnabled(); }},
        {R"(<n type="blurnode" useblur="yes"/>)", [](engine::Node* n) { return as<BlurNode>(n)->getIsUseBlur(); }},
    };
    for (const Case& c : cases) {
        // Rows have no names, so the XML itself identifies the one that failed.
        SCOPED_TRACE(c.xml);
        auto node = build(c.xml);
        ASSERT_TRUE(node);
        EXPECT_TRUE(c.holds(node));
    }
}

// Rows of classes a node is not are ignored, except those the table answers false for.
TEST_F(NodeClassProperties, OtherClassesIgnoreTheRowsOrRefuseThem) {
    auto node = engine::Node::create();
    // True here means that the name was accepted, not that anything changed: a plain node has no
    // image or direction to set.
    for (const char* ignored : {"image", "blending", "resource", "imageN", "scale_9", "direction", "callback"}) {
        EXPECT_TRUE(xmlLoader::setProperty(node, ignored, "x")) << ignored;
    }
    // These rows report the mismatch to the caller instead, although "1" would be a usable value
    // for several of them.
    for (const char* refused : {"enabled", "progresstype", "percent", "midpoint", "barchangerate"}) {
        EXPECT_FALSE(xmlLoader::setProperty(node, refused, "1")) << refused;
    }
}

TEST_F(NodeClassProperties, CallbacksComeFromTheBookedNodeExtensions) {
    doc.load_string(R"(<root type="nodeext" name="screen">
        <events><event name="hit"><setproperty property="tag" value="9"/></event></events>
        <children><node type="menuitem_plain" name="item" callback="runevent:hit"/>
                  <node type="ui_button" name="button" callback="runevent:hit"/>
                  <node type="menuitem_plain" name="deaf" callback="nobody:answers"/></children></root>)");
    auto screen = xmlLoader::load_node<NodeExt_>(doc.document_element());
    ASSERT_TRUE(screen);
    // Activating the item must run the screen's "hit" event, whose setproperty sets the tag to 9
    // on the screen, not on the item.
    as<engine::MenuItem>(screen->getChildByName("item"))->activate();
    EXPECT_EQ(screen->getTag(), 9);
    // Clears the 9 left by the first item; otherwise a wrong run of the event by the next one
    // could not be noticed.
    screen->setTag(0);
    // Nothing answers this callback name, so activating the item must be harmless and leave the
    // tag at 0.
    as<engine::MenuItem>(screen->getChildByName("deaf"))->activate();
    EXPECT_EQ(screen->getTag(), 0);
}

}  // namespace
