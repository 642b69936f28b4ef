/*
 * Executes setproperty events on a small context and checks the hero's x and visibility. The
 * target may be a path or, when absent, the context, whose property links can pass a value on to a
 * child.
 */
#include "tests/framework/EventTestSupport.h"

namespace {

// Built from descriptions both ways the loader builds them.
class EventSetPropertyTest : public LoaderPathTest {};
INSTANTIATE_LOADER_PATHS(EventSetPropertyTest);

const char* kContext = R"(
<root type="nodeext" name="ctx">
  <propertylinks><link name="hp" target="hero" property="x"/></propertylinks>
  <children><node type="node" name="hero"/></children>
</root>)";

struct Case {
    const char* event;
    float x;
    bool visible;
};

const Case kCases[] = {
    {R"(<setproperty target="hero" property="x" value="5"/>)", 5, true},
    {R"(<setproperty target="hero" property="visible" value="no"/>)", 0, false},
    {R"(<setproperty target="hero" property="x" value="##far##"/>)", 90, true},
    // Not in the property table: the context's property link sets the hero's x.
    {R"(<setproperty property="hp" value="7"/>)", 7, true},
    {R"(<setproperty target="nobody" property="x" value="5"/>)", 0, true},
};

// Each case builds its own context, so an untouched hero stands at x 0 and is visible. That is
// also what a missing target must leave behind, without a log line.
TEST_P(EventSetPropertyTest, SetPropertySetsTableIdsOrNamesOnTheTarget) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.event);
        xmlLoader::macros::set("far", "90");
        // The macro far is set before the event is read, and x becomes 90.
        auto context = extFromText(kContext);
        eventFromText(c.event)->execute(context);
        engine::Node* hero = context->getChildByPath("hero");
        EXPECT_FLOAT_EQ(hero->getPositionX(), c.x);
        EXPECT_EQ(hero->isVisible(), c.visible);
        EXPECT_TRUE(lines.empty());
    }
}

}  // namespace
