// Building a cached description from its compiled recipe gives what interpreting it gives, build
// after build: the same nodes, properties, actions, events, macros, random draws and log lines.
#include "tests/framework/EventTestSupport.h"

#include <sstream>

#include "engine/actions/Action.h"
#include "framework/events/EventAction.h"
#include "framework/events/EventPlaySound.h"
#include "framework/events/EventSetProperty.h"
#include "framework/loader/mlObjectFactory.h"
#include "framework/values/RandomUtils.h"

namespace {

// A node extension that shows what reached it: its own property ids and names, and the
// actions and event lists it holds.
class Probe : public NodeExt_ {
public:
    static IntrusivePtr<Probe> create() { return make_intrusive<Probe>(); }
    bool setProperty(int id, const std::string& value) override {
        if (id <= xmlLoader::kLastFrameworkProperty) return false;
        received << "id" << id << "=" << value << ";";
        return true;
    }
    bool setProperty(const std::string& name, const std::string& value) override {
        received << name << "=" << value << ";";
        return NodeExt_::setProperty(name, value);
    }
    std::ostringstream received;

    // Every stored action (its class and duration) and every event (its class and parameters).
    std::string actionsAndEvents() {
        std::ostringstream text;
        for (const auto& [name, action] : m_actions) {
            const engine::Action* stored = action.get();
            text << name << ":" << (stored ? typeid(*stored).name() : "none");
            if (auto* timed = dynamic_cast<engine::FiniteTimeAction*>(action.get())) text << "/" << timed->getDuration();
            text << ";";
        }
        for (const auto& [name, events] : m_events) {
            text << name << "[";
            for (const auto& event : events) {
                const EventBase* stored = event.get();
                text << typeid(*stored).name() << ":" << event->getParam("action") << event->getParam("property")
                     << event->getParam("value") << event->getParam("sound") << event->getParam("predelay") << "@"
                     << event->getPathToTarget() << " " << event->getDescription() << ",";
            }
            text << "]";
        }
        return text.str();
    }
};

class DescriptionRecipeTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        mlObjectFactory::shared().book<Probe>("probe");
    }

    // Everything a build shows of a tree, one line per node, after the log lines it wrote.
    std::string describeTree(engine::Node* node, int depth = 0) {
        std::ostringstream text;
        if (depth == 0) {
            for (const std::string& line : lines) text << "log: " << line << "\n";
        }
        if (!node) return text.str() + "(none)\n";
        text << std::string(depth * 2, ' ') << typeid(*node).name() << " " << node->getName() << " pos "
             << node->getPositionX() << "x" << node->getPositionY() << " tag " << node->getTag() << " z "
             << node->getLocalZOrder() << " scale " << node->getScaleX() << " visible " << node->isVisible();
        if (auto* probe = dynamic_cast<Probe*>(node)) {
            text << " got " << probe->received.str() << " has " << probe->actionsAndEvents() << " params "
                 << probe->getParamCollection().string();
        }
        text << "\n";
        for (engine::Node* child : node->getChildren()) text << describeTree(child, depth + 1);
        return text.str();
    }

    // Each build of the description at `path`, seeded alike, with the macros set afresh.
    std::vector<std::string> builds(const std::string& path, bool compiled, int count) {
        xmlLoader::setCompiledDescriptions(compiled);
        xmlLoader::clearDocumentCache();
        seedRandom(11);
        std::vector<std::string> trees;
        for (int build = 0; build < count; ++build) {
            xmlLoader::macros::clear();
            xmlLoader::macros::set("base", basePath);
            xmlLoader::macros::set("empty", "");
            xmlLoader::macros::set("far", std::to_string(100 + build));
            lines.clear();
            IntrusivePtr<engine::Node> node = xmlLoader::load_node(path);
            trees.push_back(describeTree(node.get()) + "macro t=" + xmlLoader::macros::get("t") + "\n");
        }
        return trees;
    }

    std::string basePath;
};

// A unit-like description: a template (named through a macro), macros set by attribute and by
// element, ranges in a place and in actions, texts with and without macros, damaged geometry,
// a template that expands to nothing, children reused by name, every kind of event.
TEST_F(DescriptionRecipeTest, EveryBuildMatchesTheInterpretedOneDrawForDraw) {
    basePath = writeFile("base.xml", R"(<unit type="probe" scale="2" mything="a" macroses="t:base">
        <actions><action name="pulse" value="ScaleTo[0.5,1.1,1.1]"/></actions>
        <children><node type="node" name="shadow" z="-1"/></children>
        <paramcollection><health value="100"/></paramcollection></unit>)");
    const std::string path = writeFile("unit.xml", R"(<unit template="##base##"
        name="goblin" macroses="t:unit,hp:120" pos="10..20x##far##" tag="##hp##" x="1e999" other="##t##">
      <macroses><macro name="late" value="##far##"/></macroses>
      <children>
        <node name="shadow" pos="0x-4" macroses="t:child"/>
        <node type="node" name="fx" visible="no" template="##empty##"/>
        <node type="probe" name="inner" y="##late##" rotation="0..90">
          <actions><action name="wait" value="DelayTime[0..10]"/><action name="go" value="MoveBy[1,##far##,0]"/>
            <action name="bad" value="Nothing[1]"/></actions>
        </node>
        <node type="nosuchtype" name="ghost"/>
      </children>
      <actions>
        <action name="die" value="Sequence[ FadeOut[0.3], RemoveSelf[] ]"/>
        <action name="spawn" value="Spawn[FadeIn[0.2],MoveBy[0.2,0,5]]"/>
      </actions>
      <events>
        <event name="damaged"><runaction action="pulse" target="shadow"/>
          <setproperty target="inner" property="x" value="##far##"/><nosuchevent/></event>
        <event name="death"><stopallaction/><playsound sound="death.ogg" predelay="0..1"/>
          <createnode target=".."><node type="sprite" name="corpse"/></createnode></event>
        <event name="empty"/>
      </events>
      <paramcollection><gold value="5"/></paramcollection>
    </unit>)");
    const std::vector<std::string> interpreted = builds(path, false, 4);
    const std::vector<std::string> compiled = builds(path, true, 4);
    for (size_t build = 0; build < interpreted.size(); ++build) EXPECT_EQ(compiled[build], interpreted[build]) << build;
    // The ranges were drawn anew at every build; names the table does not know arrive as written.
    EXPECT_NE(interpreted[0], interpreted[1]);
    EXPECT_NE(interpreted[0].find("got mything=a;other=##t##;"), std::string::npos) << interpreted[0];
}

// Type names booked again and property names booked later are followed by the next build.
TEST_F(DescriptionRecipeTest, LaterRegistrationsAreFollowed) {
    const std::string path = writeFile("later.xml", R"(<root type="thing" mything="7">
        <events><event name="e"><runaction action="a"/></event></events></root>)");
    mlObjectFactory::shared().book<NodeExt_>("thing");
    EXPECT_FALSE(dynamic_cast<Probe*>(xmlLoader::load_node(path).get()));
    mlObjectFactory::shared().book<Probe>("thing");
    IntrusivePtr<engine::Node> node = xmlLoader::load_node(path);
    auto* probe = dynamic_cast<Probe*>(node.get());
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->received.str(), "mything=7;");

    xmlLoader::bookProperty("mything", 140);
    mlObjectFactory::shared().book<EventStopAction>("runaction");
    node = xmlLoader::load_node(path);
    probe = dynamic_cast<Probe*>(node.get());
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->received.str(), "id140=7;");
    EXPECT_NE(probe->actionsAndEvents().find(typeid(EventStopAction).name()), std::string::npos);
}

// A copy keeps the class and every parameter, and is an object of its own.
TEST_F(DescriptionRecipeTest, EventCopiesKeepClassAndParameters) {
    struct Case {
        const char* xml;
        const char* param;
    } cases[] = {
        {R"(<runaction action="spin" target="hero/sword"/>)", "action"},
        {R"(<stopaction action="spin" targettags="1,2"/>)", "action"},
        {R"(<setproperty target="hero" property="x" value="5"/>)", "value"},
        {R"(<playsound sound="boom.ogg" predelay="2"/>)", "sound"},
    };
    for (const Case& c : cases) {
        IntrusivePtr<EventBase> event = eventFromText(c.xml);
        ASSERT_TRUE(event) << c.xml;
        IntrusivePtr<EventBase> copy = event->clone();
        ASSERT_TRUE(copy) << c.xml;
        EXPECT_NE(copy.get(), event.get());
        EXPECT_EQ(copy->getReferenceCount(), 1u);
        const EventBase* original = event.get();
        const EventBase* copied = copy.get();
        EXPECT_EQ(typeid(*copied), typeid(*original)) << c.xml;
        EXPECT_EQ(copy->getParam(c.param), event->getParam(c.param)) << c.xml;
        EXPECT_EQ(copy->getPathToTarget(), event->getPathToTarget()) << c.xml;
        EXPECT_EQ(copy->getTagsToTarget(), event->getTagsToTarget()) << c.xml;
        EXPECT_EQ(copy->getDescription(), event->getDescription()) << c.xml;
    }
    // Nodes built with the description are not shared by copies: such events are described anew.
    EXPECT_FALSE(eventFromText(R"(<createnode><node type="node"/></createnode>)")->clone());
}

}  // namespace
