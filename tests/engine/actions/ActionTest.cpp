/*
 * Runs actions on nodes through the Director with hand-picked time steps and checks the node
 * properties, call counts and running-action counts that result. The usual path is runScene(),
 * runAction(), a tick(0) that serves as the first step and starts the clock without spending time,
 * then ticks that move the action on. Expected values follow from elapsed time divided by
 * duration. Table-driven tests repeat this path per row, and since the Director is one shared
 * instance, most of them reset it before building the next scene. The closing test lets an action
 * remove or stop its own target while that action is being stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionBlink.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionInstants.h"
#include "engine/actions/ActionJump.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/actions/ActionRotate.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/ActionSequence.h"
#include "engine/actions/ActionSkew.h"
#include "engine/actions/ActionTint.h"
#include "engine/actions/DelayTime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "tests/engine/DirectorTestSupport.h"

using namespace engine;

namespace {

// Supplies a running scene with one child to the tests that call runScene(); the others build
// their own nodes. Calling runScene() again replaces both pointers, so loops over cases get a
// fresh node with default properties.
class ActionTest : public test::DirectorTest {
protected:
    // A running scene with one child node.
    void runScene() {
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        Director::getInstance().runWithScene(scene);
        // A zero step spends no time, so the first tick a test makes after runAction() is still
        // that action's starting step.
        Director::getInstance().tick(0);
    }
    static void tick(float dt) { Director::getInstance().tick(dt); }

    IntrusivePtr<Scene> scene;
    IntrusivePtr<Node> node;
};

// --- timing of the action manager --------------------------------------------------------

TEST_F(ActionTest, RunActionChangesNothingUntilTheSecondStep) {
    // The first tick spends 0.5 s that the action does not count. The move then has 0.5 s of its 1
    // s behind it after the second tick (100 + 5) and finishes on the third (100 + 10).
    runScene();
    node->runAction(MoveBy::create(1, Vec2(10, 0)));
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    // Start values are read at the first step, so a position set after runAction counts.
    node->setPosition(100, 0);
    tick(0.5f);  // the first step only starts the clock
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    tick(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(105, 0));
    tick(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(110, 0));
    // A finished action leaves the node's list in the same step that completes it, so no further
    // tick is needed here.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The node is given no parent, and onEnter() and onExit() are called by hand to switch its actions
// on and off. Time that passes while the node is off stage must not reach the action.
TEST_F(ActionTest, ActionOnNodeOffTheSceneWaitsForEnterAndPausesOnExit) {
    IntrusivePtr<Node> loose = Node::create();
    loose->runAction(MoveBy::create(1, Vec2(10, 0)));
    tick(0);
    tick(0.5f);
    EXPECT_EQ(loose->getPosition(), Vec2(0, 0));
    loose->onEnter();
    // The earlier ticks did not count as the starting step, so one is still needed after the node
    // enters.
    tick(0);
    tick(0.5f);
    EXPECT_EQ(loose->getPosition(), Vec2(5, 0));
    loose->onExit();
    tick(0.25f);
    EXPECT_EQ(loose->getPosition(), Vec2(5, 0));
    loose->onEnter();
    // Leaving pauses the action without restarting it: the 0.5 s already run is kept, and 0.25 s
    // more gives 0.75 of the distance, 7.5. No new starting step is needed after re-entering.
    tick(0.25f);
    EXPECT_EQ(loose->getPosition(), Vec2(7.5f, 0));
    loose->onExit();
}

// Being the child of a scene is not enough to run an action; the scene itself must be the one the
// Director runs.
TEST_F(ActionTest, ActionOnNodeOfASceneStartsWhenTheSceneRuns) {
    IntrusivePtr<Scene> pending = Scene::create();
    IntrusivePtr<Node> child = Node::create();
    pending->addChild(child);
    child->runAction(MoveBy::create(1, Vec2(10, 0)));
    tick(0.5f);
    EXPECT_EQ(child->getPosition(), Vec2(0, 0));
    Director::getInstance().runWithScene(pending);
    // This tick is the action's starting step, which is why the 0.5 s after it shows up in full as
    // half of the move.
    tick(0);
    tick(0.5f);
    EXPECT_EQ(child->getPosition(), Vec2(5, 0));
}

// Two actions run side by side so that the scale is seen to reach both a plain move and a
// sequence. Of the five steps the first starts the clock, leaving four: 4 x 0.1 s gives x = 4, and
// 4 x 0.25 s makes up the full second and x = 10.
TEST_F(ActionTest, TimeScaleSpeedsUpEveryAction) {
    struct Case {
        float timeScale;
        float xAfterFiveSteps;
        size_t runningAfterFiveSteps;
    };
    // Real steps of 0.1 s after the starting step: scaled 0.1 or 0.25 s each.
    for (const Case& c : {Case{1, 4, 2}, Case{2.5f, 10, 0}}) {
        SCOPED_TRACE(c.timeScale);
        Director::getInstance().reset();
        runScene();
        Director::getInstance().getScheduler()->setTimeScale(c.timeScale);
        int calls = 0;
        node->runAction(MoveBy::create(1, Vec2(10, 0)));
        node->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([&] { ++calls; })));
        for (int i = 0; i < 5; ++i) tick(0.1f);
        // The steps of 0.1 s have no exact float form, so the sum is compared with a tolerance.
        EXPECT_NEAR(node->getPositionX(), c.xAfterFiveSteps, 1e-4);
        EXPECT_EQ(node->getNumberOfRunningActions(), c.runningAfterFiveSteps);
        // The call sits behind the one-second delay, so it has fired exactly when both actions
        // have finished.
        EXPECT_EQ(calls, c.runningAfterFiveSteps == 0 ? 1 : 0);
    }
}

// The inner action is added while the node's actions are being stepped. It has to wait for the
// next tick, so the log holds only 1 after the first.
TEST_F(ActionTest, ActionRunFromInsideAStepStartsAtTheNextStep) {
    runScene();
    std::vector<int> log;
    node->runAction(CallFunc::create([&] {
        log.push_back(1);
        node->runAction(CallFunc::create([&] { log.push_back(2); }));
    }));
    tick(0);
    EXPECT_EQ(log, std::vector<int>{1});
    tick(0);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

// Three actions carry the tags 7, 7 and 8. Stopping by tag takes the one added first and leaves
// the second findable under the same tag.
TEST_F(ActionTest, StopByTagStopsTheFirstMatchStopAllByTagEveryMatch) {
    runScene();
    IntrusivePtr<Action> first = MoveBy::create(1, Vec2(10, 0));
    IntrusivePtr<Action> second = RotateBy::create(1, 90);
    IntrusivePtr<Action> other = ScaleTo::create(1, 2);
    first->setTag(7);
    second->setTag(7);
    other->setTag(8);
    node->runAction(first);
    node->runAction(second);
    node->runAction(other);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(node->getActionByTag(7), second.get());
    // The tag is set on the action runAction() hands back, after it was added, so lookups by tag
    // must see the current value. Two actions now carry tag 7 again, and both must go.
    node->runAction(MoveBy::create(1, Vec2())) ->setTag(7);
    node->stopAllActionsByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(8), other.get());
}

// --- sequences, spawns, repeats ------------------------------------------------------------

TEST_F(ActionTest, InstantsInASequenceFireWhenTheSequenceReachesThem) {
    runScene();
    std::vector<std::string> log;
    // Captures the pointer what by value, as the parameter is gone when the call fires; log is
    // captured by reference and outlives the action.
    auto note = [&](const char* what) { return CallFunc::create([&log, what] { log.push_back(what); }); };
    node->runAction(Sequence::create({
        note("a"),
        MoveBy::create(0, Vec2(1, 0)),
        Sequence::create({note("b"), DelayTime::create(0.5f), note("c")}),
        DelayTime::create(0),
        DelayTime::create(0.5f),
        note("d"),
    }));
    EXPECT_TRUE(log.empty());
    // The starting step stands at time 0, yet it passes through everything that needs no time:
    // "a", the zero-length move, then "b". It stops at the first real delay, so the 0.25 s given
    // here is not spent.
    tick(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(node->getPosition(), Vec2(1, 0));
    tick(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    // Time 0.5 s ends the nested delay and fires "c". The zero delay after it is passed as well,
    // but "d" still waits for the second 0.5 s, which ends at time 1 s.
    tick(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    tick(0.25f);
    EXPECT_EQ(log.size(), 3u);
    tick(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The second move must read its start after the first has finished. If it read (0, 0) when the
// sequence began, it would drag x back from 10.
TEST_F(ActionTest, SequenceStartsEachActionWhenItIsReached) {
    runScene();
    node->runAction(Sequence::create(MoveTo::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 10))));
    tick(0);
    // A step across the boundary is shared out: 0.5 s completes the first move and the remaining
    // 0.25 s is half of the second, giving y = 5.
    tick(0.75f);
    EXPECT_EQ(node->getPosition(), Vec2(10, 5));
    tick(0.25f);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
}

TEST_F(ActionTest, OneLongStepFinishesEveryActionOfASequenceOnce) {
    runScene();
    int calls = 0;
    auto count = CallFunc::create([&] { ++calls; });
    // The sequence gets three separate action objects, the original and two clones, whose copied
    // callbacks add to the same counter.
    node->runAction(Sequence::create({count, MoveBy::create(0.3f, Vec2(3, 0)), cloneOf(*count),
                                      MoveBy::create(0.7f, Vec2(7, 0)), cloneOf(*count)}));
    tick(0);
    // The step is far longer than the 1 s total, so it must complete both moves (3 + 7) and fire
    // the calls behind them, without skipping or repeating one.
    tick(100);
    EXPECT_EQ(calls, 3);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The parts start together and end at their own times: the call at once, the move after 1 s, the
// rotation after 2 s. The spawn is done when the last of them is.
TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestAction) {
    runScene();
    int calls = 0;
    IntrusivePtr<Spawn> spawn = Spawn::create(
        {MoveBy::create(1, Vec2(10, 0)), RotateBy::create(2, 90), CallFunc::create([&] { ++calls; })});
    EXPECT_EQ(spawn->getDuration(), 2);
    node->runAction(spawn);
    tick(0);
    EXPECT_EQ(calls, 1);
    tick(1);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_EQ(node->getRotation(), 45);
    // Brings the time to 2.5 s, beyond the end. The finished move stays at 10, the rotation is
    // capped at 90 and the call is not fired again.
    tick(1.5f);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_EQ(node->getRotation(), 90);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Each row builds a Repeat around a counter and lists the count expected after each step. The
// instant and zero-length rows finish their rounds in the starting step, since a round takes no
// time there.
TEST_F(ActionTest, RepeatRestartsItsActionEachRound) {
    struct Case {
        const char* name;
        // A factory, because the action has to be bound to a counter that is created anew for each
        // row.
        std::function<IntrusivePtr<FiniteTimeAction>(int& calls)> make;
        std::vector<int> callsPerStep;  // after the first step, then after each 0.5 s step
    };
    auto call = [](int& calls) { return CallFunc::create([&calls] { ++calls; }); };
    const Case cases[] = {
        {"instant", [&](int& n) { return Repeat::create(call(n), 4); }, {4, 4}},
        {"zero length", [&](int& n) { return Repeat::create(Sequence::create(call(n), DelayTime::create(0)), 3); }, {3}},
        {"delayed call", [&](int& n) { return Repeat::create(Sequence::create(DelayTime::create(0.5f), call(n)), 3); },
         {0, 1, 2, 3, 3}},
        {"no rounds", [&](int& n) { return Repeat::create(call(n), 0); }, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Director::getInstance().reset();
        runScene();
        int calls = 0;
        node->runAction(c.make(calls));
        tick(0);
        // The check comes before the tick, so entry 0 is the count after tick(0) and entry i the
        // count after i further half seconds.
        for (size_t i = 0; i < c.callsPerStep.size(); ++i) {
            EXPECT_EQ(calls, c.callsPerStep[i]) << "step " << i;
            tick(0.5f);
        }
    }
}

// A relative move adds up across rounds only if its start is read anew. At 0.75 s one round is
// complete (1) and the second is half done (0.5), giving 1.5; the long step then completes the
// third round and stops at 3.
TEST_F(ActionTest, RepeatedMoveReadsItsStartEveryRound) {
    runScene();
    node->runAction(Repeat::create(MoveBy::create(0.5f, Vec2(1, 0)), 3));
    tick(0);
    tick(0.75f);
    EXPECT_EQ(node->getPositionX(), 1.5f);
    tick(10);
    EXPECT_EQ(node->getPositionX(), 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Rounds last 1 s and steps 0.75 s, so the second step crosses a round's end with 0.5 s to spare.
// Dropping that rest would leave x at 10 where 15 is expected.
TEST_F(ActionTest, RepeatForeverCarriesTheOvershootIntoTheNextRound) {
    runScene();
    IntrusivePtr<Action> forever = RepeatForever::create(MoveBy::create(1, Vec2(10, 0)));
    node->runAction(forever);
    tick(0);
    for (float expected : {7.5f, 15.f, 22.5f, 30.f}) {
        tick(0.75f);
        EXPECT_NEAR(node->getPositionX(), expected, 1e-4);
    }
    // The time so far is 3 s, so this step ends at 6.5 s: six full rounds and half of a seventh,
    // 65.
    tick(3.5f);  // several rounds in one step
    EXPECT_NEAR(node->getPositionX(), 65, 1e-4);
    EXPECT_FALSE(forever->isDone());
    node->stopAction(forever);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// A round that takes no time could repeat without end inside one step. One round per step is
// expected, and the starting step counts as one, so calls equals i from the first tick.
TEST_F(ActionTest, RepeatForeverOfAZeroLengthActionRunsItOncePerStep) {
    runScene();
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }), DelayTime::create(0))));
    for (int i = 1; i <= 3; ++i) {
        tick(0.1f);
        EXPECT_EQ(calls, i);
    }
}

// Checks that a step both makes progress and comes back: at least one round and at most mostCalls
// in each of three steps.
TEST_F(ActionTest, RepeatForeverOfATinyRoundEndsEveryStep) {
    // Rounds far shorter than a step: the step would take millions of them, or never end once
    // subtracting a round from the time left changes nothing.
    struct Case {
        float duration;
        float dt;
        int mostCalls;
    };
    const Case cases[] = {
        {1e-8f, 1.f, 1000},       // 1 - 1e-8 == 1 in floats: the time left never shrinks
        {1e-8f, 1.f / 60, 1000},  // it shrinks, in 1.6 million rounds
        {1e-6f, 1.f, 1000},
        {-1.f, 1.f, 1},           // a negative duration counts as zero: one round a step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        runScene();
        int calls = 0;
        node->runAction(
            RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }), DelayTime::create(c.duration))));
        tick(0);
        for (int step = 1; step <= 3; ++step) {
            // Counts are taken as differences, since the starting step has already made calls of
            // its own.
            const int before = calls;
            tick(c.dt);
            EXPECT_GE(calls - before, 1);
            EXPECT_LE(calls - before, c.mostCalls);
        }
    }
}

// The rounds take no time, so nothing but the limit ends the step.
TEST_F(ActionTest, RepeatRunsAThousandRoundsAStepAtMost) {
    // A count of 2147483647 (a damaged -2147483649) would run for minutes inside one frame.
    runScene();
    int calls = 0;
    node->runAction(Repeat::create(Sequence::create(CallFunc::create([&] { ++calls; }), DelayTime::create(0)), 1000000));
    tick(0);
    tick(0.1f);
    // The count is still 1000 after two steps and the action is gone, so the rounds beyond the
    // limit are dropped, not carried over to the next frame.
    EXPECT_EQ(calls, 1000);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// --- the property actions ----------------------------------------------------------------------

struct PropertyCase {
    const char* name;
    // Makes a new action per call, so the interpolation test and the reverse test do not share one
    // that has already run.
    std::function<IntrusivePtr<FiniteTimeAction>()> make;
    // Reads the affected property as a list of floats, which lets one comparison serve values with
    // one, two or three components.
    std::function<std::vector<float>(const Node&)> read;
    std::vector<float> half, end;
    enum Back { none, undoes, swaps } back;  // swaps: the reverse is the opposite action (fades)
};

std::vector<float> position(const Node& n) { return {n.getPositionX(), n.getPositionY()}; }
std::vector<float> scale(const Node& n) { return {n.getScaleX(), n.getScaleY()}; }
std::vector<float> skew(const Node& n) { return {n.getSkewX(), n.getSkewY()}; }
// Brings the angle into one turn so that equal directions compare equal. fmod keeps the sign, so
// negative results get 360 added: 395 becomes 35, and -10 becomes 350.
std::vector<float> rotation(const Node& n) {
    float r = std::fmod(n.getRotation(), 360.f);
    return {r < 0 ? r + 360 : r};
}
std::vector<float> opacity(const Node& n) { return {float(n.getOpacity())}; }
std::vector<float> color(const Node& n) { return {float(n.getColor().r), float(n.getColor().g), float(n.getColor().b)}; }

// The durations are 1 s. Examples from the starting state: RotateTo 10 goes from 350 by the short
// way through 360, so half time reads 0; JumpTo with two hops is on the ground between them at
// half time, so y is the plain midpoint 10; FadeIn passes 177.5 on the way from 100 to 255, which
// is expected as 178.
const PropertyCase kPropertyCases[] = {
    {"MoveBy", [] { return MoveBy::create(1, Vec2(10, -20)); }, position, {15, 10}, {20, 0}, PropertyCase::undoes},
    {"MoveTo", [] { return MoveTo::create(1, Vec2(30, 40)); }, position, {20, 30}, {30, 40}, PropertyCase::none},
    {"JumpBy one hop", [] { return JumpBy::create(1, Vec2(10, 0), 8, 1); }, position, {15, 28}, {20, 20}, PropertyCase::undoes},
    {"JumpTo two hops", [] { return JumpTo::create(1, Vec2(0, 0), 5, 2); }, position, {5, 10}, {0, 0}, PropertyCase::none},
    {"ScaleBy", [] { return ScaleBy::create(1, 3, 0.5f); }, scale, {4, 1.5f}, {6, 1}, PropertyCase::undoes},
    {"ScaleTo", [] { return ScaleTo::create(1, 1, 4); }, scale, {1.5f, 3}, {1, 4}, PropertyCase::none},
    {"SkewBy", [] { return SkewBy::create(1, 10, -10); }, skew, {10, 0}, {15, -5}, PropertyCase::undoes},
    {"SkewTo", [] { return SkewTo::create(1, 45, 0); }, skew, {25, 2.5f}, {45, 0}, PropertyCase::none},
    {"RotateBy", [] { return RotateBy::create(1, 90); }, rotation, {35}, {80}, PropertyCase::undoes},
    {"RotateTo clockwise across 0", [] { return RotateTo::create(1, 10); }, rotation, {0}, {10}, PropertyCase::none},
    {"RotateTo anticlockwise", [] { return RotateTo::create(1, 300); }, rotation, {325}, {300}, PropertyCase::none},
    {"FadeTo", [] { return FadeTo::create(1, 200); }, opacity, {150}, {200}, PropertyCase::none},
    {"FadeIn", [] { return FadeIn::create(1); }, opacity, {178}, {255}, PropertyCase::swaps},
    {"FadeOut", [] { return FadeOut::create(1); }, opacity, {50}, {0}, PropertyCase::swaps},
    {"TintTo", [] { return TintTo::create(1, 200, 0, 100); }, color, {150, 50, 100}, {200, 0, 100}, PropertyCase::none},
    {"TintBy", [] { return TintBy::create(1, 100, -50, 0); }, color, {150, 75, 100}, {200, 50, 100}, PropertyCase::undoes},
};

// Starts from values that differ from the targets in the table and are not neutral, so an action
// that ignored its start would be noticed. ScaleBy 3, for instance, must reach 6 from a scale of
// 2.
void prepare(Node& n) {
    n.setPosition(10, 20);
    n.setScale(2);
    n.setRotation(350);
    n.setSkewX(5);
    n.setSkewY(5);
    n.setOpacity(100);
    n.setColor(Color3B(100, 100, 100));
}

void expectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
    // A size mismatch ends this helper at once, before the loop could index past the end of
    // expected; the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3) << "value " << i;
}

// Checks the midpoint as well as the end, since an action that jumped straight to its final value
// would pass on the end alone.
TEST_F(ActionTest, PropertyActionsInterpolateFromTheStartValue) {
    for (const PropertyCase& c : kPropertyCases) {
        SCOPED_TRACE(c.name);
        Director::getInstance().reset();
        runScene();
        prepare(*node);
        node->runAction(c.make());
        tick(0);
        tick(0.5f);
        expectValues(c.read(*node), c.half);
        tick(0.5f);
        expectValues(c.read(*node), c.end);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

// Runs an action followed by its reverse and expects the starting values back. Actions with an
// absolute target, such as MoveTo, must give a null reverse, because they do not know where they
// will start.
TEST_F(ActionTest, ReverseUndoesTheMotion) {
    for (const PropertyCase& c : kPropertyCases) {
        SCOPED_TRACE(c.name);
        IntrusivePtr<FiniteTimeAction> action = c.make();
        IntrusivePtr<FiniteTimeAction> back = reverseOf(*action);
        EXPECT_EQ(bool(back), c.back != PropertyCase::none);
        // Fades have a reverse but do not restore: opacity 100 fades in to 255, and the fade-out
        // then ends at 0, not 100. They leave the loop here, as do the rows without a reverse.
        if (c.back != PropertyCase::undoes) continue;
        Director::getInstance().reset();
        runScene();
        prepare(*node);
        const std::vector<float> start = c.read(*node);
        node->runAction(Sequence::create(action, back));
        tick(0);
        tick(1);
        expectValues(c.read(*node), c.end);
        tick(1);
        expectValues(c.read(*node), start);
    }
}

TEST_F(ActionTest, ReversesOfFadesAndVisibilitySwap) {
    EXPECT_TRUE(dynamic_cast<FadeOut*>(FadeIn::create(1)->reverse().get()));
    EXPECT_TRUE(dynamic_cast<FadeIn*>(FadeOut::create(1)->reverse().get()));
    EXPECT_TRUE(dynamic_cast<Hide*>(Show::create()->reverse().get()));
    EXPECT_TRUE(dynamic_cast<Show*>(Hide::create()->reverse().get()));
}

// A stored action serves as a template that is not run itself. The two clones start half a second
// apart, and each must keep its own clock and target.
TEST_F(ActionTest, ClonesRunIndependentlyOnSeveralTargets) {
    runScene();
    IntrusivePtr<Node> other = Node::create();
    scene->addChild(other);
    other->setPosition(100, 100);
    int calls = 0;
    IntrusivePtr<Action> stored = Sequence::create(MoveBy::create(1, Vec2(10, 0)), CallFunc::create([&] { ++calls; }));
    stored->setTag(42);
    node->runAction(stored->clone());
    tick(0);
    tick(0.5f);
    IntrusivePtr<Action> copy = stored->clone();
    EXPECT_EQ(copy->getTag(), 42);
    other->runAction(copy);
    tick(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));
    EXPECT_EQ(other->getPosition(), Vec2(100, 100));  // its clock only started
    tick(1);
    EXPECT_EQ(other->getPosition(), Vec2(110, 100));
    // Both clones copied a callback that refers to the same counter, so one call comes from each.
    EXPECT_EQ(calls, 2);
    // Running the clones must leave the template unbound to a node.
    EXPECT_EQ(stored->getTarget(), nullptr);
}

// Two blinks in 1 s make four phases of 0.25 s: toggled at 0.25, back at 0.5, toggled at 0.75,
// back at 1. The rows with a stop time end in a toggled phase, so there the starting visibility
// can come back only through the stop itself.
TEST_F(ActionTest, BlinkTogglesAndRestoresTheVisibility) {
    struct Case {
        bool visibleAtStart;
        float stopAfter;  // seconds after the start; 0 = run to the end
    };
    for (const Case& c : {Case{true, 0}, Case{false, 0}, Case{true, 0.25f}, Case{false, 0.75f}}) {
        SCOPED_TRACE(testing::Message() << c.visibleAtStart << " " << c.stopAfter);
        Director::getInstance().reset();
        runScene();
        node->setVisible(c.visibleAtStart);
        IntrusivePtr<Action> blink = Blink::create(1, 2);
        node->runAction(blink);
        tick(0);
        EXPECT_EQ(node->isVisible(), c.visibleAtStart);
        // Quarters are exact in floats, so the comparisons of at with 0.25, 0.75 and the limits
        // are reliable.
        for (float at = 0.25f; at <= 1 && (c.stopAfter == 0 || at <= c.stopAfter); at += 0.25f) {
            tick(0.25f);
            const bool toggled = at == 0.25f || at == 0.75f;
            // The inequality of two bools works as exclusive or: a toggled node shows the opposite
            // of its starting visibility.
            EXPECT_EQ(node->isVisible(), toggled != c.visibleAtStart) << "at " << at;
        }
        if (c.stopAfter > 0) node->stopAction(blink);
        EXPECT_EQ(node->isVisible(), c.visibleAtStart);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, ShowHideAndToggle) {
    runScene();
    // The steps take no time and run in one tick: hidden, shown by the reverse of Hide, then
    // toggled to hidden. Without a working reverse the toggle would end at visible.
    node->runAction(Sequence::create({Hide::create(), CallFunc::create([&] { EXPECT_FALSE(node->isVisible()); }),
                                      reverseOf<FiniteTimeAction>(*Hide::create()), ToggleVisibility::create()}));
    tick(0);
    EXPECT_FALSE(node->isVisible());
}

// --- removing the target from inside its own actions -------------------------------------------

// A node that counts its destruction, to see it really goes.
class CountedNode : public Node {
public:
    static IntrusivePtr<CountedNode> create(int* destroyed) {
        IntrusivePtr<CountedNode> n = make_intrusive<CountedNode>();
        n->m_destroyed = destroyed;
        return n;
    }
    ~CountedNode() override {
        if (m_destroyed) ++*m_destroyed;
    }

private:
    int* m_destroyed = nullptr;
};

// Each row runs an action whose callback removes its own target or stops the target's actions
// while the sequence or spawn around it is still being stepped. The part that follows must not
// run, hence 0 calls in the first four rows.
TEST_F(ActionTest, TargetMayBeRemovedOrResetFromInsideItsOwnAction) {
    struct Case {
        const char* name;
        std::function<IntrusivePtr<Action>(Node* self, int& after)> make;
        bool removed;
        int afterCalls;
    };
    auto after = [](int& count) { return CallFunc::create([&count] { ++count; }); };
    const Case cases[] = {
        {"RemoveSelf", [&](Node*, int& n) { return Sequence::create(RemoveSelf::create(), after(n)); }, true, 0},
        {"removeFromParent in a call",
         [&](Node* self, int& n) {
             return Sequence::create(CallFunc::create([self] { self->removeFromParent(); }), after(n));
         },
         true, 0},
        {"RemoveSelf in a forever spawn",
         [&](Node*, int& n) { return RepeatForever::create(Spawn::create(RemoveSelf::create(), after(n))); }, true, 0},
        {"stop all actions in a call",
         [&](Node* self, int& n) {
             return Sequence::create(CallFunc::create([self] { self->stopAllActions(); }), after(n));
         },
         false, 0},
        {"stop all and run a new action",
         [&](Node* self, int& n) {
             // The stopped sequence must not reach after(n), while the newly added action survives
             // and runs on the next tick. That gives exactly 10; 11 would mean the old sequence
             // had gone on.
             return Sequence::create(CallFunc::create([self, &n] {
                                         self->stopAllActions();
                                         self->runAction(CallFunc::create([&n] { n += 10; }));
                                     }),
                                     after(n));
         },
         false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Director::getInstance().reset();
        runScene();
        int destroyed = 0, afterCalls = 0;
        Node* self = nullptr;
        {
            IntrusivePtr<CountedNode> counted = CountedNode::create(&destroyed);
            self = counted.get();
            scene->addChild(counted);
        }
        self->runAction(c.make(self, afterCalls));
        // A second action on the same target, so that removal also has to cope with one that is
        // not being stepped at that moment.
        self->runAction(MoveBy::create(1, Vec2(10, 0)));
        node->runAction(MoveBy::create(1, Vec2(10, 0)));
        tick(0);
        tick(0.5f);
        EXPECT_EQ(afterCalls, c.afterCalls);
        EXPECT_EQ(destroyed, c.removed ? 1 : 0);
        EXPECT_EQ(scene->getChildrenCount(), c.removed ? 1u : 2u);
        EXPECT_EQ(node->getPosition(), Vec2(5, 0));  // the neighbour is unaffected
        Director::getInstance().reset();
        scene = nullptr;  // the counted node goes while its counter lives
        // Rows that kept the node see it destroyed now; for the removing rows the count must still
        // be 1, not 2.
        EXPECT_EQ(destroyed, 1);
    }
}

}  // namespace
