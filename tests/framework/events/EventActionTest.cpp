/*
 * Builds run, stop and stop-all events from XML text and executes them against a context that
 * stores an action called spin. The context owns the node tree and the stored actions; an event
 * carries just names, which are looked up when it executes with that context. Targets are given by
 * path, by tags or not at all. The number of running actions on the target shows the effect, and
 * the captured log lines show failed lookups. The tests are parameterised, so they repeat for each
 * way the loader builds a description.
 */
#include "tests/framework/EventTestSupport.h"

#include "engine/actions/Action.h"
#include "framework/events/EventAction.h"

namespace {

// Built from descriptions both ways the loader builds them.
class EventActionTest : public LoaderPathTest {};
INSTANTIATE_LOADER_PATHS(EventActionTest);

// A context with a child "hero" (tag 1) holding a child "sword" (tag 2), and one stored action.
const char* kContext = R"(
<root type="nodeext" name="ctx">
  <actions><action name="spin" value="RotateBy[10,360]"/></actions>
  <children>
    <node type="node" name="hero" tag="1">
      <children><node type="node" name="sword" tag="2"/></children>
    </node>
  </children>
</root>)";

// One pair of events and the number of actions expected on the target after each. A pair that
// expects 0 and 0 shows that its first event started nothing.
struct RunCase {
    const char* name;
    const char* run;
    const char* stop;
    const char* target;  // path from the context; "" is the context itself
    size_t runningAfterRun;
    size_t runningAfterStop;
};

const RunCase kRunCases[] = {
    {"runaction runs a copy; stopaction stops it", R"(<runaction action="spin" target="hero"/>)",
     R"(<stopaction action="spin" target="hero"/>)", "hero", 1, 0},
    {"action with state run, then state stop", R"(<action action="spin" state="run" target="hero"/>)",
     R"(<action action="spin" state="stop" target="hero"/>)", "hero", 1, 0},
    {"runaction whose description says stop stops instead",
     R"(<runaction action="spin" state="stop" target="hero"/>)", R"(<stopaction action="spin" target="hero"/>)",
     "hero", 0, 0},
    {"unknown state does nothing", R"(<action action="spin" state="walk" target="hero"/>)",
     R"(<action action="spin" state="walk" target="hero"/>)", "hero", 0, 0},
    {"targettags 1,2 reach the sword and win over target",
     R"(<runaction action="spin" target="hero" targettags="1,2"/>)",
     R"(<stopaction action="spin" targettags="1,2"/>)", "hero/sword", 1, 0},
    {"no target runs on the context itself", R"(<runaction action="spin"/>)", R"(<stopaction action="spin"/>)",
     "", 1, 0},
};

TEST_P(EventActionTest, EventActionRunsAndStopsCopiesOfTheStoredAction) {
    for (const RunCase& c : kRunCases) {
        SCOPED_TRACE(c.name);
        // A new context for each case keeps actions started by one case out of the counts of the
        // next.
        auto context = extFromText(kContext);
        ASSERT_TRUE(context);
        // The path is tested for emptiness here because an empty one stands for the context, which
        // is not its own child.
        engine::Node* target = *c.target ? context->getChildByPath(c.target) : context.get();
        ASSERT_TRUE(target);
        eventFromText(c.run)->execute(context);
        EXPECT_EQ(target->getNumberOfRunningActions(), c.runningAfterRun);
        eventFromText(c.stop)->execute(context);
        EXPECT_EQ(target->getNumberOfRunningActions(), c.runningAfterStop);
        // The stored action itself never runs.
        EXPECT_EQ(context->getAction("spin")->getTarget(), nullptr);
        EXPECT_TRUE(lines.empty());
    }
}

TEST_P(EventActionTest, EventActionRunsOneStoredActionOnSeveralTargets) {
    // The 7 is the length of the closing root tag. It is replaced by the events plus the same
    // closing tag, so the text stays well formed. The search runs on its own temporary string and
    // passes on just an offset.
    auto context = extFromText(std::string(kContext).replace(std::string(kContext).find("</root>"), 7,
        R"(<events><event name="run"><runaction action="spin" target="hero"/>
            <runaction action="spin" targettags="1,2"/></event></events></root>)"));
    ASSERT_TRUE(context->runEvent("run"));
    // The tags form a path, 1 for the hero and then 2 for the sword inside it. The second event
    // therefore adds nothing to the hero, and both nodes run a copy at the same time.
    EXPECT_EQ(context->getChildByPath("hero")->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(context->getChildByPath("hero/sword")->getNumberOfRunningActions(), 1u);
}

struct FailureCase {
    const char* event;
    const char* line;
};

const FailureCase kFailures[] = {
    {R"(<runaction action="spin" target="nobody"/>)",
     "EventAction::execute: cannot find target. context: [ctx], path: [nobody]"},
    {R"(<runaction action="jump" target="hero"/>)",
     "EventAction::execute: cannot find action. context: [ctx], action name: [jump]"},
};

TEST_P(EventActionTest, EventActionLogsAMissingTargetOrActionAndDoesNothing) {
    auto context = extFromText(kContext);
    for (const FailureCase& c : kFailures) {
        SCOPED_TRACE(c.event);
        lines.clear();
        auto event = eventFromText(c.event);
        ASSERT_TRUE(event);
        event->execute(context);
        EXPECT_TRUE(logged(c.line));
        // The context is shared by both failures, so a zero here also shows that the earlier one
        // left nothing running.
        EXPECT_EQ(context->getChildByPath("hero")->getNumberOfRunningActions(), 0u);
    }
}

TEST_P(EventActionTest, EventStopAllActionStopsEverythingOnTheTargetAndIgnoresAMissingOne) {
    auto context = extFromText(kContext);
    engine::Node* hero = context->getChildByPath("hero");
    // Clones are run because the stored action has to stay idle; two of them show that one
    // stop-all event ends more than a single action.
    hero->runAction(context->getAction("spin")->clone());
    hero->runAction(context->getAction("spin")->clone());
    // Unlike runaction, this event logs nothing when its target is missing, and the hero keeps
    // both actions.
    eventFromText(R"(<stopallaction target="nobody"/>)")->execute(context);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(hero->getNumberOfRunningActions(), 2u);
    eventFromText(R"(<stopallaction target="hero"/>)")->execute(context);
    EXPECT_EQ(hero->getNumberOfRunningActions(), 0u);
}

TEST_P(EventActionTest, UnknownEventTagGivesNoEventAndTheListSkipsIt) {
    auto context = extFromText(R"(<root type="nodeext"><events><event name="e">
        <nosuchevent a="1"/><stopallaction/></event></events></root>)");
    // The line is already there before the event runs, so the unknown tag is reported while the
    // description is loaded. The list still holds stopallaction, and running it succeeds.
    EXPECT_TRUE(logged("mlObjectFactory say: type [nosuchevent] not registred"));
    EXPECT_TRUE(context->runEvent("e"));
}

}  // namespace
