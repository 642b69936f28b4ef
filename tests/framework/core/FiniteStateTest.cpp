/*
 * Exercises a state machine whose states and events are found by integer id or string name. Events
 * are queued by push_event and take effect only when process() runs them against the state reached
 * so far, while start() switches at once. The fixture registers the states and events beforehand
 * and has the states write "+id" on activation and "-id" on deactivation into a shared log, so the
 * order of switches can be compared as a list. Tests that start the machine first and care only
 * about later switches clear that log in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/FiniteState.h"
#include "tests/support/AllocationCounter.h"

using FiniteState::Machine;

namespace {

enum StateId { SLEEP = 1, WALK = 2, DEATH = 3, BASE = 4, OTHER = 5 };
enum EventId { SEE = 10, HIT = 11, REST = 12 };

// A machine whose states record their activations and deactivations.
class FiniteStateTest : public ::testing::Test {
protected:
    // These callbacks are registered before those a test adds, so the "+id" entry precedes
    // whatever an added activation callback logs.
    void SetUp() override {
        for (int id : {SLEEP, WALK, DEATH, BASE, OTHER}) {
            auto& state = machine.add_state(id, [this, id] { log.push_back("+" + std::to_string(id)); });
            state.add_onDeactivateCallBack([this, id] { log.push_back("-" + std::to_string(id)); });
        }
        for (int id : {SEE, HIT, REST}) machine.add_event(id);
    }
    Machine machine;
    std::vector<std::string> log;
};

}  // namespace

// Starting a machine that already has a state deactivates the old one before activating the new
// one, hence "-1" before "+2". The first start has nothing to leave, so the previous state stays
// null.
TEST_F(FiniteStateTest, StartRunsActivationAndRemembersThePrevious) {
    EXPECT_EQ(machine.current_state(), nullptr);
    machine.start(SLEEP);
    EXPECT_EQ(machine.current_state()->get_name(), SLEEP);
    EXPECT_EQ(machine.previous_state(), nullptr);
    machine.start(WALK);
    EXPECT_EQ(machine.previous_state()->get_name(), SLEEP);
    EXPECT_EQ(log, (std::vector<std::string>{"+1", "-1", "+2"}));
}

TEST_F(FiniteStateTest, FirstTransitionForAnEventWins) {
    machine.state(SLEEP).add_transition(SEE, WALK);
    machine.state(SLEEP).add_transition(SEE, DEATH);
    machine.start(SLEEP);
    machine.push_event(SEE);
    EXPECT_EQ(machine.current_state()->get_name(), SLEEP);  // nothing before process()
    machine.process();
    EXPECT_EQ(machine.current_state()->get_name(), WALK);
}

// SEE leads from SLEEP to WALK, then HIT is looked up in WALK and leads to DEATH. Looking up the
// whole batch against the starting state would end in OTHER instead. REST finds no transition in
// DEATH and leaves both the current and the previous state alone.
TEST_F(FiniteStateTest, BatchAppliesEventsInOrderAgainstTheReachedState) {
    machine.state(SLEEP).add_transition(SEE, WALK);
    machine.state(WALK).add_transition(HIT, DEATH);
    machine.state(SLEEP).add_transition(HIT, OTHER);  // must not be used: HIT comes after SEE
    machine.start(SLEEP);
    machine.push_event(SEE);
    machine.push_event(HIT);
    machine.push_event(REST);  // no transition anywhere: dropped
    machine.process();
    EXPECT_EQ(machine.current_state()->get_name(), DEATH);
    EXPECT_EQ(machine.previous_state()->get_name(), WALK);
}

TEST_F(FiniteStateTest, EventsPushedDuringABatchWaitForTheNextProcess) {
    machine.state(SLEEP).add_transition(SEE, WALK);
    machine.state(WALK).add_transition(HIT, DEATH);
    // Runs inside the first process(), so its HIT is queued while the batch is under way. The
    // machine therefore rests in WALK until the second call; taking HIT at once would already give
    // DEATH.
    machine.state(WALK).add_onActivateCallBack([this] { machine.push_event(HIT); });
    machine.start(SLEEP);
    machine.push_event(SEE);
    machine.process();
    EXPECT_EQ(machine.current_state()->get_name(), WALK);
    machine.process();
    EXPECT_EQ(machine.current_state()->get_name(), DEATH);
}

TEST_F(FiniteStateTest, TransitionToTheCurrentStateSwitchesAnyway) {
    machine.state(WALK).add_transition(SEE, WALK);
    machine.start(WALK);
    // Drops the "+2" written by start(), leaving just the switch from WALK to itself.
    log.clear();
    machine.push_event(SEE);
    machine.process();
    EXPECT_EQ(log, (std::vector<std::string>{"-2", "+2"}));
    EXPECT_EQ(machine.previous_state(), machine.current_state());
}

// State::process() only answers with the target id, or -1 when nothing matches; it does not
// switch, so this machine is never started. For HIT, WALK asks BASE before OTHER and gets DEATH,
// not SLEEP. REST is known to OTHER alone. SLEEP reaches BASE's transition through WALK.
TEST_F(FiniteStateTest, InheritedTransitionsInTheOrderInherited) {
    machine.state(BASE).add_transition(HIT, DEATH);
    machine.state(OTHER).add_transition(HIT, SLEEP);
    machine.state(OTHER).add_transition(REST, SLEEP);
    machine.state(WALK).inherit_transitions(BASE);
    machine.state(WALK).inherit_transitions(OTHER);
    machine.state(SLEEP).inherit_transitions(WALK);  // two levels deep
    const auto& hit = machine.event(HIT);
    const auto& rest = machine.event(REST);
    const auto& see = machine.event(SEE);
    EXPECT_EQ(machine.state(WALK).process(hit), DEATH);
    EXPECT_EQ(machine.state(WALK).process(rest), SLEEP);
    EXPECT_EQ(machine.state(SLEEP).process(hit), DEATH);
    EXPECT_EQ(machine.state(WALK).process(see), -1);
    // The state's own transition comes before anything inherited.
    machine.state(WALK).add_transition(HIT, OTHER);
    EXPECT_EQ(machine.state(WALK).process(hit), OTHER);
}

// WALK and SLEEP inherit from each other, so a search that followed the links blindly would never
// return. The link to an id that was never added must not break the search either.
TEST_F(FiniteStateTest, InheritanceLoopsEndWithoutAnAnswer) {
    machine.state(WALK).inherit_transitions(SLEEP);
    machine.state(SLEEP).inherit_transitions(WALK);
    machine.state(SLEEP).inherit_transitions(99);  // never added
    EXPECT_EQ(machine.state(WALK).process(machine.event(SEE)), -1);
}

TEST_F(FiniteStateTest, LookupsByStringNameAndThePlaceholder) {
    machine.state(SLEEP).set_string_name("sleep");
    machine.event(SEE).set_string_name("seetarget");
    EXPECT_EQ(machine.state("sleep").get_name(), SLEEP);
    EXPECT_EQ(machine.event("seetarget").get_name(), SEE);
    EXPECT_TRUE(machine.is_exist_state("sleep"));
    EXPECT_FALSE(machine.is_exist_state("Sleep"));
    EXPECT_TRUE(machine.is_exist_event(SEE));
    EXPECT_FALSE(machine.is_exist_event(99));
    // A failed lookup by name gives a placeholder with id -1 and the name "dummy" rather than
    // null, so callers can tell a miss by the id.
    EXPECT_EQ(machine.state("nothing").get_name(), -1);
    EXPECT_EQ(machine.state("nothing").get_string_name(), "dummy");
    EXPECT_EQ(machine.event("nothing").get_name(), -1);
    EXPECT_EQ(machine.event("nothing").get_string_name(), "dummy");
    EXPECT_EQ(&machine.state(SLEEP).machine(), &machine);
}

// An unknown event, a transition to an unknown state and a start with an unknown id all leave the
// machine in SLEEP.
TEST_F(FiniteStateTest, UnknownIdsAreIgnored) {
    machine.start(SLEEP);
    machine.state(SLEEP).add_transition(99, WALK);
    machine.state(SLEEP).add_transition(SEE, 99);
    machine.push_event(99);
    machine.push_event(SEE);
    machine.process();
    machine.start(99);
    EXPECT_EQ(machine.current_state()->get_name(), SLEEP);
}

TEST_F(FiniteStateTest, CallbacksUpdateAndCopies) {
    auto& state = machine.state(WALK);
    int updates = 0;
    void* seen = nullptr;
    state.update(&updates);  // no update callback: nothing
    state.set_updateCallback([&](void* arg) { ++updates; seen = arg; });
    state.update(&updates);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(seen, &updates);

    state.add_onActivateCallBack(nullptr);  // ignored
    state.add_onActivateCallBack([this] { log.push_back("second"); });
    // The copy holds callback lists of its own: clearing the original's lists below silences the
    // original but not the copy.
    FiniteState::State copy = state;
    state.clear_onActivateCallBack();
    state.clear_onDeactivateCallBack();
    log.clear();
    state.onActivate();
    state.onDeactivate();
    EXPECT_TRUE(log.empty());
    copy.onActivate();
    copy.onDeactivate();
    EXPECT_EQ(log, (std::vector<std::string>{"+2", "second", "-2"}));
}

TEST_F(FiniteStateTest, CallbackMayClearItsOwnList) {
    auto& state = machine.state(DEATH);
    // The list is emptied while it is being run. The pass under way still reaches the next
    // callback, but the following start finds no activation callbacks and logs just "-3" for
    // leaving the state.
    state.add_onActivateCallBack([&state] { state.clear_onActivateCallBack(); });
    state.add_onActivateCallBack([this] { log.push_back("after clear"); });
    log.clear();
    machine.start(DEATH);
    EXPECT_EQ(log, (std::vector<std::string>{"+3", "after clear"}));
    log.clear();
    machine.start(DEATH);
    EXPECT_EQ(log, (std::vector<std::string>{"-3"}));
}

// A callback that processes at once takes only what it queued; the rest of the batch under way
// follows against the state reached.
TEST_F(FiniteStateTest, NestedProcessTakesOnlyWhatWasQueuedSince) {
    machine.state(SLEEP).add_transition(SEE, WALK);
    machine.state(WALK).add_transition(HIT, DEATH);
    machine.state(WALK).add_transition(REST, SLEEP);  // must not be used: REST comes after HIT
    machine.state(DEATH).add_transition(REST, OTHER);
    machine.state(WALK).add_onActivateCallBack([this] {
        machine.push_event(HIT);
        machine.process();
    });
    machine.start(SLEEP);
    log.clear();
    machine.push_event(SEE);
    machine.push_event(REST);
    machine.process();
    // SEE gives "-1", "+2"; the nested call handles HIT and gives "-2", "+3"; only then does REST,
    // queued before HIT, run against DEATH and give "-3", "+5". Had the nested call taken REST
    // too, WALK would have sent it back to SLEEP.
    EXPECT_EQ(log, (std::vector<std::string>{"-1", "+2", "-2", "+3", "-3", "+5"}));
    EXPECT_EQ(machine.current_state()->get_name(), OTHER);
}

// After a rename the old id no longer finds the state or event, and transitions added under the
// new ids work as usual.
TEST_F(FiniteStateTest, ARenamedStateOrEventIsFoundByItsNewId) {
    machine.state(SLEEP).set_name(42);
    machine.event(SEE).set_name(43);
    EXPECT_FALSE(machine.is_exist_state(SLEEP));
    EXPECT_TRUE(machine.is_exist_state(42));
    EXPECT_FALSE(machine.is_exist_event(SEE));
    machine.state(42).add_transition(43, WALK);
    machine.start(42);
    machine.push_event(43);
    machine.process();
    EXPECT_EQ(machine.current_state()->get_name(), WALK);
}

// Ids may be negative, large or far apart, so a lookup must not assume a small range starting at
// zero.
TEST_F(FiniteStateTest, IdsOfAnySizeAreFound) {
    machine.add_state(-7);
    machine.add_state(5000);
    machine.add_event(1 << 20);
    EXPECT_TRUE(machine.is_exist_state(-7));
    EXPECT_TRUE(machine.is_exist_state(5000));
    EXPECT_FALSE(machine.is_exist_state(5001));
    machine.state(SLEEP).add_transition(1 << 20, 5000);
    machine.start(SLEEP);
    machine.push_event(1 << 20);
    machine.process();
    EXPECT_EQ(machine.current_state()->get_name(), 5000);
}

// Once its queue has room, a machine that switches on every process(), through its own and
// inherited transitions, allocates nothing.
TEST_F(FiniteStateTest, SwitchingAllocatesNothingOnceWarm) {
    machine.state(SLEEP).add_transition(SEE, WALK);
    machine.state(WALK).add_transition(REST, SLEEP);
    machine.state(WALK).inherit_transitions(BASE);
    machine.state(BASE).add_transition(HIT, DEATH);
    machine.state(DEATH).inherit_transitions(WALK);
    machine.start(SLEEP);
    // One round goes from SLEEP to WALK by SEE, to DEATH by the HIT inherited from BASE, and back
    // to SLEEP by the REST inherited from WALK, so it can be repeated without a restart.
    const auto cycle = [this] {
        for (int id : {SEE, HIT, REST}) {
            machine.push_event(id);
            machine.process();
        }
    };
    // This warm-up round lets the queue grow before counting begins.
    cycle();
    log.clear();
    // Room for more than the 600 entries to come, so that growth of the log is not counted against
    // the machine.
    log.reserve(1000);
    const test_support::AllocationCounter counter;
    for (int round = 0; round < 100; ++round) cycle();
    EXPECT_EQ(counter.count(), 0u);
    // Three switches a round, with one deactivation and one activation entry each.
    EXPECT_EQ(log.size(), 100u * 6);
    EXPECT_EQ(machine.current_state()->get_name(), SLEEP);
}
