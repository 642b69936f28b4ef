/*
 * Runs the XML loader over macros, properties, templates, children and action texts, each test
 * once per loader path, compiled or interpreted. Tests either call the loader's functions on a
 * node they made, or write small XML files and load them by path. Log lines gather in one list,
 * and many cases check their exact number, so the list is cleared before a step whose count
 * matters. Macros and parsed documents are kept by the loader, outside the nodes, so the order of
 * setting, clearing and loading decides what a case sees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/actions/ActionSequence.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/loader/mlObjectFactory.h"
#include "framework/loader/xmlLoader.h"
#include "framework/nodes/NodeExt_.h"
#include "framework/widgets/Text.h"
#include "tests/framework/EventTestSupport.h"

namespace {

// Counts onLoaded calls and the children its node had at that moment.
class LoadProbe : public NodeExt_ {
public:
    static IntrusivePtr<LoadProbe> create() { return make_intrusive<LoadProbe>(); }
    void onLoaded() override {
        // The child count is taken before the base class runs, so whatever that does cannot change
        // the figure.
        ++loadedCalls;
        childrenWhenLoaded = getChildrenCount();
        NodeExt_::onLoaded();
    }
    int loadedCalls = 0;
    size_t childrenWhenLoaded = 0;
};

class XmlLoaderTest : public LoaderPathTest {
protected:
    void SetUp() override {
        LoaderPathTest::SetUp();
        // From here on the type name "probe" in a text builds a LoadProbe, whose counters a test
        // reads after a cast.
        mlObjectFactory::shared().book<LoadProbe>("probe");
    }
    // A folder name of this test's own, apart from the same test run the other way.
    std::string ownFolder(const std::string& name) const {
        // A test that ends by deleting its folder could otherwise remove files the other run is
        // still reading, should both run at once.
        return name + (GetParam() == LoaderPath::kCompiled ? "_compiled" : "_interpreted");
    }
};
INSTANTIATE_LOADER_PATHS(XmlLoaderTest);

// Values are expanded again after they are put in: ##pair## becomes ##a##-##a##, each ##a##
// becomes ##b##, and that becomes x, which gives x-x. An undefined name is replaced by the name
// without its marks, and a lone ## stays as it is.
TEST_P(XmlLoaderTest, MacroExpansion) {
    // This value refers to b before b is set and still ends as x, because values are stored as
    // written and expanded only when a text is parsed.
    xmlLoader::macros::set("a", "##b##");
    xmlLoader::macros::set("b", "x");
    xmlLoader::macros::set("pair", "##a##-##a##");
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"##a##", "x"},            // nested
        {"[##pair##]", "[x-x]"},   // several references
        {"##undefined##", "undefined"},
        {"only ## one", "only ## one"},
        {"no macros", "no macros"},
        {"####", ""},              // empty name, itself undefined
    };
    for (const Case& c : cases) EXPECT_EQ(xmlLoader::macros::parse(c.text), c.expected) << c.text;
    EXPECT_TRUE(lines.empty());
}

// Expanding a macro that contains itself has to end with a short result and one log line giving
// its name in brackets. The macro "twice" refers to itself two times and still gives one line, so
// the report is made per parse and not per reference.
TEST_P(XmlLoaderTest, SelfReferencingMacroIsCutOffWithOneLine) {
    struct Case {
        const char* name;
        const char* value;
    } cases[] = {
        {"loop", "x##loop##"},
        {"twice", "##twice####twice##"},
    };
    for (const Case& c : cases) {
        lines.clear();
        xmlLoader::macros::set(c.name, c.value);
        const std::string result = xmlLoader::macros::parse(std::string("##") + c.name + "##");
        EXPECT_LT(result.size(), 100u) << c.name;
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find(std::string("[") + c.name + "]"), std::string::npos) << lines[0];
    }
    // Mutual recursion through two names, and exponential growth through distinct names.
    xmlLoader::macros::set("ping", "##pong##");
    xmlLoader::macros::set("pong", "##ping##");
    lines.clear();
    xmlLoader::macros::parse("##ping##");
    EXPECT_EQ(lines.size(), 1u);
    std::string previous = "leaf";
    // Each name refers twice to the one before it: g0 stands for two leaves, g1 for four, and g39
    // for 2^40. No name comes back on the way down, so a check for cycles alone would not stop
    // this.
    for (int i = 0; i < 40; ++i) {
        const std::string name = "g" + std::to_string(i);
        xmlLoader::macros::set(name, "##" + previous + "####" + previous + "##");
        previous = name;
    }
    lines.clear();
    // The result is held to at most 2^17, that is 131072, characters, far below the 2^40 leaves
    // asked for, and the stop is reported once however many references remain.
    EXPECT_LE(xmlLoader::macros::parse("##" + previous + "##").size(), size_t(1) << 17);
    EXPECT_EQ(lines.size(), 1u);
}

// Long texts and texts with many references expand whole; a cycle and runaway growth are told apart.
TEST_P(XmlLoaderTest, MacroBoundsSpareLongTextsAndNameWhatStopped) {
    xmlLoader::macros::set("w", "word");
    std::string references;
    // Using one macro 20000 times in a row is repetition, not recursion. The text is 120000
    // characters long and shrinks to 100000 when expanded, and the second case ends at 100004, so
    // the limits on growth must let such sizes through whole.
    for (int i = 0; i < 20000; ++i) references += "##w## ";
    std::string expected;
    for (int i = 0; i < 20000; ++i) expected += "word ";
    const std::string filler(100000, 'x');
    struct Whole {
        std::string text;
        std::string expanded;
    } wholes[] = {{references, expected}, {filler + "##w##", filler + "word"}};
    for (const Whole& c : wholes) {
        EXPECT_EQ(xmlLoader::macros::parse(c.text), c.expanded) << c.text.size();
    }
    EXPECT_TRUE(lines.empty());

    std::string previous = "leaf";
    for (int i = 0; i < 40; ++i) {
        const std::string name = "double" + std::to_string(i);
        xmlLoader::macros::set(name, "##" + previous + "####" + previous + "##");
        previous = name;
    }
    xmlLoader::macros::set("leaf", "");  // no growth in length, only in substitutions
    xmlLoader::macros::set("self", "x##self##");
    struct Stop {
        std::string text;
        const char* reason;
    } stops[] = {{"##self##", "refers back to itself"}, {"##" + previous + "##", "grows without end"}};
    // The message tells the two stops apart: self comes back to its own name at once, while the
    // doubling chain never meets a name twice on one way down and is stopped by how much it
    // expands.
    for (const Stop& c : stops) {
        lines.clear();
        xmlLoader::macros::parse(c.text);
        ASSERT_EQ(lines.size(), 1u) << c.text;
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    }
}

TEST_P(XmlLoaderTest, NodeProperties) {
    struct Case {
        const char* attribute;
        const char* value;
        // Lambdas without captures convert to a plain function pointer, so each row can carry its
        // own check. Scale needs two rows: a single number sets both axes, a pair sets them apart.
        bool (*check)(const engine::Node&);
    } cases[] = {
        {"scale", "2", [](const engine::Node& n) { return n.getScaleX() == 2 && n.getScaleY() == 2; }},
        {"scale", "2x3", [](const engine::Node& n) { return n.getScaleX() == 2 && n.getScaleY() == 3; }},
        {"visible", "no", [](const engine::Node& n) { return !n.isVisible(); }},
        {"visible", "yes", [](const engine::Node& n) { return n.isVisible(); }},
        {"pos", "10x20", [](const engine::Node& n) { return n.getPosition() == engine::Vec2(10, 20); }},
        {"x", "7", [](const engine::Node& n) { return n.getPositionX() == 7; }},
        {"rotation", "45", [](const engine::Node& n) { return n.getRotation() == 45; }},
        {"size", "30x40", [](const engine::Node& n) { return n.getContentSize().width == 30 && n.getContentSize().height == 40; }},
        {"z", "-3", [](const engine::Node& n) { return n.getLocalZOrder() == -3; }},
        {"tag", "12", [](const engine::Node& n) { return n.getTag() == 12; }},
        {"name", "hero", [](const engine::Node& n) { return n.getName() == "hero"; }},
        {"center", "0.5x1", [](const engine::Node& n) { return n.getAnchorPoint() == engine::Vec2(0.5f, 1); }},
        {"opacity", "128", [](const engine::Node& n) { return n.getOpacity() == 128; }},
        {"color", "FF0000", [](const engine::Node& n) { return n.getColor().r == 255 && n.getColor().g == 0; }},
        {"cascadeopacity", "yes", [](const engine::Node& n) { return n.isCascadeOpacityEnabled(); }},
    };
    for (const Case& c : cases) {
        // A new node for each row, so that no value set by an earlier row can satisfy a later
        // check.
        auto node = engine::Node::create();
        EXPECT_TRUE(xmlLoader::setProperty(node, c.attribute, c.value)) << c.attribute;
        EXPECT_TRUE(c.check(*node)) << c.attribute << "=" << c.value;
    }
}

// A description's place, size, turn or scale with a damaged number names the file and leaves
// the node as it was; sound ones, prefixes, offsets, ranges and macros included, apply.
TEST_P(XmlLoaderTest, DamagedGeometryIsNamedAndLeftAsItWas) {
    xmlLoader::macros::set("where", "5x6");
    // The refused rows fall into two groups. In one a number does not fit: -2147483649 is one
    // below the smallest 32-bit integer, 4294967296 is 2^32, and 1e999 exceeds even a double. In
    // the other something is missing, such as the second half of a pair in "12" or "0.5x".
    struct Case {
        const char* attribute;
        const char* value;
        bool applied;
    } cases[] = {
        {"pos", "10x-20", true},
        {"pos", "frame:0.5x0.5add:270x150", true},
        {"pos", "##where##", true},
        {"x", "1..2", true},
        {"scale", "0.55", true},
        {"scale", "2x3", true},
        {"pos", "-2147483649x0", false},
        {"pos", "frame:0.5x0.5add:1e999x150", false},
        {"pos", "x", false},
        {"pos", "12", false},
        {"x", "", false},
        {"y", "1..1e999", false},
        {"scale", "", false},
        {"scale", "1e999x1", false},
        {"rotation", "-1e999", false},
        {"size", "4294967296x10", false},
        {"center", "0.5x", false},
    };
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / ownFolder("brakmoor_loader_geometry");
    std::filesystem::create_directories(root);
    // With the folder as search path the bare name node.xml is found, and the log line can be
    // compared with that short name.
    engine::FileUtils::getInstance().setSearchPaths({root.string() + "/"});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attribute) + "=" + c.value);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the loader opens it.
        std::ofstream(root / "node.xml") << "<node type='node' " << c.attribute << "='" << c.value << "'/>";
        // All rows write to the same file name, so the parsed document of the row before is
        // dropped first; otherwise it could be served again in place of the new text.
        xmlLoader::clearDocumentCache();
        lines.clear();
        IntrusivePtr<engine::Node> node = xmlLoader::load_node("node.xml");
        ASSERT_TRUE(node);
        const auto plain = engine::Node::create();
        // A new node serves as the measure. Applied rows use values that differ from its defaults,
        // such as x drawn from 1..2, which cannot be 0, so any difference shows that the value
        // went in.
        const bool untouched = node->getPosition() == plain->getPosition() && node->getScaleX() == plain->getScaleX() &&
                               node->getRotation() == plain->getRotation() &&
                               node->getContentSize().width == plain->getContentSize().width &&
                               node->getAnchorPoint() == plain->getAnchorPoint();
        EXPECT_EQ(untouched, !c.applied);
        EXPECT_EQ(lines.size(), c.applied ? 0u : 1u);
        // A failed count above does not end the test, so the list is checked for being empty
        // before its first line is read.
        if (!c.applied && !lines.empty()) {
            EXPECT_NE(lines[0].find("[node.xml] /node"), std::string::npos) << lines[0];
        }
    }
    std::filesystem::remove_all(root);
}

TEST_P(XmlLoaderTest, PositionPrefixesAndMacrosInValues) {
    auto node = engine::Node::create();
    xmlLoader::macros::set("where", "5x6");
    xmlLoader::setProperty(node, "pos", "##where##");
    EXPECT_EQ(node->getPosition(), engine::Vec2(5, 6));
    xmlLoader::setProperty(node, "pos", "right:0x0");
    // The expected point comes from strToPoint itself, so the property has to agree with that
    // parser whatever the prefix works out to.
    EXPECT_EQ(node->getPosition(), strToPoint("right:0x0"));
}

TEST_P(XmlLoaderTest, PropertyTableIdsAndFailures) {
    // The ids are pinned as numbers, so an entry inserted in the table that shifts the later ones
    // fails here. A name that is not in the table gives 0.
    struct Case {
        const char* name;
        int id;
    } cases[] = {{"type", 25}, {"pos", 26}, {"name", 40}, {"text", 50}, {"fontttf", 53}, {"enableglow", 61},
                 {"callback", 63}, {"path", 67}, {"progresstype", 80}, {"progressimage", 87},
                 {"hotlocalisation", 101}, {"unknown", 0}};
    for (const Case& c : cases) EXPECT_EQ(xmlLoader::strToPropertyType(c.name), c.id) << c.name;
    // A name booked at run time is found through the same lookup as the ones listed above.
    xmlLoader::bookProperty("mything", 105);
    EXPECT_EQ(xmlLoader::strToPropertyType("mything"), 105);

    auto node = engine::Node::create();
    // Having an id does not mean that a node takes the property: "path" has id 67 in the table
    // above, yet setting it on a plain node returns false, just as for "unknown".
    for (const char* name : {"path", "duration", "enabled", "percent", "unknown", "template"}) {
        EXPECT_FALSE(xmlLoader::setProperty(node, name, "1")) << name;
    }
}

TEST_P(XmlLoaderTest, TextRows) {
    struct Case {
        const char* align;
        engine::TextHAlignment expected;
    } cases[] = {{"center", engine::TextHAlignment::CENTER},
                 {"right", engine::TextHAlignment::RIGHT},
                 {"centre", engine::TextHAlignment::LEFT},
                 {"left", engine::TextHAlignment::LEFT}};
    for (const Case& c : cases) {
        auto text = Text::create();
        // Right is set first, so that a result of LEFT proves the second call wrote it. That is
        // how "centre", a word the property does not know, is shown to fall back to LEFT and not
        // to be ignored.
        xmlLoader::setProperty(text, "textalign", "right");
        xmlLoader::setProperty(text, "textalign", c.align);
        EXPECT_EQ(text->getHorizontalAlignment(), c.expected) << c.align;
    }
    auto text = Text::create();
    xmlLoader::macros::set("word", "Play");
    xmlLoader::setProperty(text, "text", "##word##");
    EXPECT_EQ(text->getString(), "Play");
    // The shown string is the expanded one, while the source string keeps the reference as it was
    // written.
    EXPECT_EQ(text->getSourceString(), "##word##");
}

TEST_P(XmlLoaderTest, ExplicitTypeWinsOverTemplateType) {
    // The template supplies the type, the name and x, and the node that uses it adds only y, so
    // the position (3, 4) shows both sources merged in one node.
    const std::string base = writeFile("base.xml", R"(<node type="node" name="base" x="3"/>)");
    auto node = nodeFromText("<node template='" + base + "' y='4'/>");
    ASSERT_TRUE(node);
    EXPECT_FALSE(dynamic_cast<NodeExt*>(node.get()));
    EXPECT_EQ(node->getPosition(), engine::Vec2(3, 4));

    // The type passed here takes precedence over the template's "node". The rest of the template
    // still applies, which is why the name is "base".
    auto typed = nodeFromText("<node template='" + base + "'/>", "nodeext");
    ASSERT_TRUE(typed);
    EXPECT_TRUE(dynamic_cast<NodeExt_*>(typed.get()));
    EXPECT_EQ(typed->getName(), "base");
    EXPECT_EQ(xmlLoader::object_type(base), "node");
}

// Three ways into the loader meet the same cycle: building a node, asking for its type, and
// applying a description to a node that exists. Each has to end with one log line of its own, so
// the list is cleared between them.
TEST_P(XmlLoaderTest, TemplateCycleIsBounded) {
    const std::string a = writeFile("cycle_a.xml", "");  // its path first, its text below
    const std::string b = writeFile("cycle_b.xml", "<node template='" + a + "'/>");
    writeFile("cycle_a.xml", "<node template='" + b + "'/>");
    // Neither file gives a type, so going from a to b and back never finds a class to build, and
    // no node comes out.
    EXPECT_FALSE(xmlLoader::load_node(a));
    EXPECT_EQ(lines.size(), 1u);
    lines.clear();
    EXPECT_EQ(xmlLoader::object_type(a), "");
    EXPECT_EQ(lines.size(), 1u);
    lines.clear();
    auto node = engine::Node::create();
    xmlLoader::load(node, a, 0);
    EXPECT_EQ(lines.size(), 1u);
}

// A cycle through children's templates stops where the description comes round again, with
// one line per place it does; a long chain of distinct descriptions is built whole.
TEST_P(XmlLoaderTest, TemplateCycleThroughChildrenIsBounded) {
    const auto child = [](const std::string& path) { return "<node template='" + path + "'/>"; };
    const std::string self = writeFile("self.xml", "");
    writeFile("self.xml", "<node type='node'><children>" + child(self) + "</children></node>");
    const std::string twice = writeFile("twice.xml", "");
    writeFile("twice.xml", "<node type='node'><children>" + child(twice) + child(twice) + "</children></node>");
    const std::string a = writeFile("child_a.xml", "");
    const std::string b = writeFile("child_b.xml", "<node type='node'><children>" + child(a) + "</children></node>");
    writeFile("child_a.xml", "<node type='node'><children>" + child(b) + "</children></node>");
    // The number of lines follows the number of places where the cycle closes: "twice" has two
    // children pointing back at it and gives two, while a comes back to itself through b at one
    // place and gives one.
    struct Case {
        std::string path;
        size_t lines;
    } cases[] = {{self, 1}, {twice, 2}, {a, 1}};
    for (const Case& c : cases) {
        lines.clear();
        xmlLoader::clearDocumentCache();
        // Here the outer node names its own type and only its children lead back, so a node is
        // still built, unlike in the cycle of files without a type.
        EXPECT_TRUE(xmlLoader::load_node(c.path)) << c.path;
        EXPECT_EQ(lines.size(), c.lines) << c.path;
    }

    std::string next = writeFile("chain_end.xml", "<node type='node' name='end'/>");
    // The end file and kMaxTemplateDepth - 1 wrappers around it make exactly kMaxTemplateDepth
    // nested descriptions, and that many must still load without a message.
    for (int i = 0; i < xmlLoader::kMaxTemplateDepth - 1; ++i) {
        next = writeFile("chain" + std::to_string(i) + ".xml",
                         "<node type='node'><children>" + child(next) + "</children></node>");
    }
    lines.clear();
    IntrusivePtr<engine::Node> node = xmlLoader::load_node(next);
    // Goes down one child per wrapper. A level that does not have exactly one child turns the
    // pointer null, which ends the loop and fails the check after it. The pointer is a counted one
    // because moving down may release the parent, and the child then lives on through this
    // reference.
    for (int level = 0; node && level < xmlLoader::kMaxTemplateDepth - 1; ++level) {
        node = node->getChildrenCount() == 1 ? IntrusivePtr<engine::Node>(node->getChildren().front()) : nullptr;
    }
    ASSERT_TRUE(node);
    EXPECT_EQ(node->getName(), "end");
    EXPECT_TRUE(lines.empty());
}

TEST_P(XmlLoaderTest, ChildrenAreReusedByNameAndPath) {
    auto root = nodeFromText(R"(<node type="node"><children>
        <node type="node" name="a"/><node type="node" name="b"><children><node type="node" name="c"/></children></node>
      </children></node>)");
    ASSERT_TRUE(root);
    ASSERT_EQ(root->getChildrenCount(), 2u);
    // These entries give no types, so they can only match children that exist: a by its name, c by
    // the path b/c taken from the root, and "missing" by nothing. An entry without match or type
    // adds no node, so the count stays at two.
    applyText(root, R"(<node><children>
        <node name="a" x="5"/><node path="b/c" y="9"/><node name="missing"/>
      </children></node>)");
    EXPECT_EQ(root->getChildrenCount(), 2u);
    EXPECT_EQ(root->getChildByName("a")->getPositionX(), 5);
    EXPECT_EQ(root->getChildByName("b")->getChildByName("c")->getPositionY(), 9);
}

TEST_P(XmlLoaderTest, OnLoadedRunsOnceAfterChildrenExist) {
    // The outer probe has two children and the inner one has a single child. Finding 2 and 1 shows
    // that each was called once its own children were attached, and one call each shows that a
    // nested node is not called again when its parent is done.
    auto node = nodeFromText(R"(<node type="probe"><children>
        <node type="probe" name="inner"><children><node type="node"/></children></node><node type="node"/>
      </children></node>)");
    auto* probe = dynamic_cast<LoadProbe*>(node.get());
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->loadedCalls, 1);
    EXPECT_EQ(probe->childrenWhenLoaded, 2u);
    auto* inner = dynamic_cast<LoadProbe*>(node->getChildByName("inner"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->loadedCalls, 1);
    EXPECT_EQ(inner->childrenWhenLoaded, 1u);
}

TEST_P(XmlLoaderTest, UnknownTypeCreatesNothing) {
    // A child with a known type does not help: when the root's type is unknown, nothing is built
    // for the whole description.
    EXPECT_FALSE(nodeFromText(R"(<node type="nonsense"><children><node type="node"/></children></node>)"));
    EXPECT_FALSE(xmlLoader::load_node("/no/such/file.xml"));
}

TEST_P(XmlLoaderTest, CachedDocumentIsNotChangedByLoading) {
    const std::string path = writeFile("cached.xml", R"(<node type="node" x="2" macroses="m:1"/>)");
    // If applying a description used up or rewrote attributes of the kept document, the second or
    // third round would no longer find x.
    for (int i = 0; i < 3; ++i) {
        auto node = xmlLoader::load_node(path);
        ASSERT_TRUE(node) << i;
        EXPECT_EQ(node->getPositionX(), 2) << i;
    }
}

// One cached template used by two siblings, read three times: every use applies all of it.
TEST_P(XmlLoaderTest, SharedTemplateAppliesToEveryUseOfEveryRead) {
    // The template defines its own macro t as 7 and uses it in the same element, so the definition
    // has to be in force before the tag is read.
    const std::string part = writeFile("shared_part.xml", R"(<node type="node" x="5" macroses="t:7" tag="##t##">
        <children><node type="node" name="inner"/></children></node>)");
    const std::string whole = writeFile("shared_whole.xml", "<node type='node'><children><node name='a' template='" +
                                                                part + "'/><node name='b' template='" + part +
                                                                "' y='2'/></children></node>");
    // Two uses within one read catch a template that is spent by its first use, and the repeated
    // reads catch one that is spent by an earlier load.
    for (int read = 0; read < 3; ++read) {
        auto root = xmlLoader::load_node(whole);
        ASSERT_TRUE(root && root->getChildrenCount() == 2u) << read;
        for (const char* name : {"a", "b"}) {
            engine::Node* child = root->getChildByName(name);
            ASSERT_TRUE(child) << name << " read " << read;
            EXPECT_EQ(child->getPositionX(), 5) << name << " read " << read;
            EXPECT_EQ(child->getTag(), 7) << name << " read " << read;
            EXPECT_EQ(child->getChildrenCount(), 1u) << name << " read " << read;
        }
        EXPECT_EQ(root->getChildByName("b")->getPositionY(), 2) << read;
    }
}

// Texts built before are cloned: each load gives an action of its own, and a text is
// taken after its macros are expanded.
TEST_P(XmlLoaderTest, RepeatedActionTextsGiveOwnActionsFollowingMacros) {
    const char* text = "MoveBy[1,##dx##,0]";
    // A store keyed by the raw text would return the first round's move of 10 in the second round,
    // where 20 is due. Going back to 10 checks that the change of macro works in both directions.
    for (float dx : {10.f, 20.f, 10.f}) {
        // std::to_string writes 10.f as 10.000000, so the text that gets built is
        // MoveBy[1,10.000000,0].
        xmlLoader::macros::set("dx", std::to_string(dx));
        auto first = xmlLoader::load_action(text);
        auto second = xmlLoader::load_action(text);
        ASSERT_TRUE(first && second) << dx;
        // Starting an action ties it to one target, so two loads of the same text must not hand
        // out one shared object.
        EXPECT_NE(first.get(), second.get()) << dx;
        auto node = engine::Node::create();
        auto* move = dynamic_cast<engine::FiniteTimeAction*>(first.get());
        ASSERT_TRUE(move) << dx;
        move->startWithTarget(node);
        // An update of 1 means the end of the action, so the node has moved by the whole of dx
        // from its start at 0.
        move->update(1);
        EXPECT_FLOAT_EQ(node->getPositionX(), dx);
    }
}

// A range is drawn for every action built from the text, also where it sits inside another action.
TEST_P(XmlLoaderTest, RangesInActionTextsAreDrawnAtEveryBuild) {
    for (const char* text : {"DelayTime[0..1000]", "Sequence[DelayTime[0..1000],RemoveSelf[]]"}) {
        std::set<float> durations;
        // Were the range drawn once and the result reused, all eight builds would have the same
        // duration and the set would hold one value. Two different values are enough, so a chance
        // repeat does no harm. A sequence's duration includes that of its delay, so the inner draw
        // shows there too.
        for (int build = 0; build < 8; ++build) {
            const IntrusivePtr<engine::Action> built = xmlLoader::load_action(text);
            auto* action = dynamic_cast<engine::FiniteTimeAction*>(built.get());
            ASSERT_TRUE(action) << text;
            durations.insert(action->getDuration());
        }
        EXPECT_GT(durations.size(), 1u) << text;
    }
}

TEST_P(XmlLoaderTest, RelativeDescriptionsFollowSearchPathChanges) {
    const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / ownFolder("brakmoor_loader_paths");
    std::filesystem::create_directories(root / "de");
    std::ofstream(root / "unit.xml") << R"(<node type="node" x="1"/>)";
    std::ofstream(root / "de" / "unit.xml") << R"(<node type="node" x="2"/>)";
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoots({root.string()});
    // With "de" listed first, unit.xml is the file in that folder, where x is 2, and not the one
    // in the root, where x is 1. The third row goes back to the first setting, so a document found
    // under the old paths must not be served under the new ones.
    struct Case {
        std::vector<std::string> searchPaths;
        float x;
    } cases[] = {{{""}, 1}, {{"de", ""}, 2}, {{""}, 1}};
    for (const Case& c : cases) {
        files.setSearchPaths(c.searchPaths);
        // The second read asks for a document that has just been loaded, and has to give the same
        // answer as the first.
        for (int read = 0; read < 2; ++read) {
            auto node = xmlLoader::load_node("unit.xml");
            // A failure here does not leave the function, so the reset at the end is still
            // reached.
            EXPECT_TRUE(node && node->getPositionX() == c.x) << c.searchPaths.front() << " read " << read;
        }
    }
    // The file settings belong to one shared instance, so they are put back for the tests that run
    // later in the same process.
    files.reset();
}

TEST_P(XmlLoaderTest, ActionNamesAndMalformedTexts) {
    // Rows check only whether an action comes out, not what it does. A part that cannot be built
    // takes the whole with it: in EaseIn[Nope[],2] there is no inner action to ease, so the result
    // is empty.
    struct Case {
        const char* text;
        bool builds;
    } cases[] = {
        {"Sequence[DelayTime[1],RemoveSelf[]]", true}, {"Spawn[FadeIn[1],ScaleTo[1,2,2]]", true},
        {"DelayTime[1]", true}, {"ScaleTo[1,2,3]", true}, {"ScaleBy[1,2,3]", true}, {"SkewTo[1,2,3]", true},
        {"SkewBy[1,2,3]", true}, {"MoveTo[1,2,3]", true}, {"MoveBy[1,2,3]", true}, {"RotateTo[1,90]", true},
        {"RotateBy[1,90]", true}, {"JumpTo[1,2,3,4,5]", true}, {"JumpBy[1,2,3,4,5]", true},
        {"Blink[1,3]", true}, {"FadeTo[1,100]", true}, {"FadeIn[1]", true}, {"FadeOut[1]", true},
        {"TintTo[1,1,2,3]", true}, {"TintBy[1,1,2,3]", true}, {"RepeatForever[RotateBy[1,90]]", true},
        {"Repeat[RotateBy[1,90],3]", true}, {"EaseIn[MoveBy[1,2,3],2]", true}, {"EaseOut[MoveBy[1,2,3],2]", true},
        {"EaseInOut[MoveBy[1,2,3],2]", true}, {"BounceIn[MoveBy[1,2,3]]", true},
        {"BounceOut[MoveBy[1,2,3]]", true}, {"BounceInOut[MoveBy[1,2,3]]", true},
        {"BackIn[MoveBy[1,2,3]]", true}, {"BackOut[MoveBy[1,2,3]]", true}, {"BackInOut[MoveBy[1,2,3]]", true},
        {"SineIn[MoveBy[1,2,3]]", true}, {"SineOut[MoveBy[1,2,3]]", true}, {"SineInOut[MoveBy[1,2,3]]", true},
        {"Bezier[MoveBy[1,2,3],0,0.5,0.5,1]", true}, {"RemoveSelf[]", true}, {"Show[]", true},
        {"Hide[]", true}, {"Enable[]", true}, {"Disable[]", true},
        {" Delay Time [ 1 ] ", true},       // blanks removed
        {"DelayTime[1", true},              // no "]": runs to the end, last character dropped
        {"DelayTime", false},               // no "["
        {"Unknown[1]", false}, {"", false}, {"[1]", false},
        {"RepeatForever[]", false},         // nothing to repeat
        {"EaseIn[Nope[],2]", false},
        {"Animate[1,[frames:/no/such.png]]", false},
    };
    for (const Case& c : cases) EXPECT_EQ(bool(xmlLoader::load_action(c.text)), c.builds) << c.text;
}

// Nesting is followed 64 brackets deep; a deeper text builds nothing and says so once.
TEST_P(XmlLoaderTest, ActionTextNestingIsBounded) {
    const auto nested = [](int depth) {
        std::string text;
        // The loop starts at 1 because DelayTime brings one bracket level of its own. A depth of 3
        // gives Sequence[Sequence[DelayTime[1]]], two sequences around one delay.
        for (int i = 1; i < depth; ++i) text += "Sequence[";
        return text + "DelayTime[1]" + std::string(depth - 1, ']');
    };
    EXPECT_TRUE(xmlLoader::load_action(nested(64)));
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(xmlLoader::load_action(nested(65)));
    EXPECT_EQ(lines.size(), 1u);
}

TEST_P(XmlLoaderTest, SequenceOfDelayAndRemoveSelfRemovesAfterOneSecond) {
    auto& director = engine::Director::getInstance();
    auto scene = engine::Scene::create();
    director.runWithScene(scene);
    // The scene handed over waits as pending until a tick takes it up, and actions of its nodes
    // move on only while it runs.
    director.tick(0);
    // This pointer keeps the node alive after the action takes it out of the scene, so its parent
    // can still be asked for at the end.
    auto node = engine::Node::create();
    scene->addChild(node);
    xmlLoader::setProperty(node, "action", "Sequence[ DelayTime[1], RemoveSelf[] ]");
    director.tick(0);  // the action's first step starts its clock
    // Three steps reach 0.75 seconds, short of the delay, so the node is still attached. The
    // fourth reaches 1 and the fifth leaves room for the removal that follows in the sequence. A
    // quarter is exact in binary floating point, so the sum carries no rounding error.
    for (int i = 0; i < 3; ++i) director.tick(0.25f);
    EXPECT_EQ(node->getParent(), scene.get());
    director.tick(0.25f);
    director.tick(0.25f);
    EXPECT_EQ(node->getParent(), nullptr);
}

}  // namespace
