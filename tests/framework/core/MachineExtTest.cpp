/*
 * Loads a state machine's transitions and start state from XML and checks the outcome. A recording
 * subclass registers the states and events under string names first, because the XML refers to
 * them by name and loading does not create them. Elements that are not transitions reach two
 * virtual hooks, which the subclass records. Transitions are then probed by asking a state for its
 * target, which leaves the current state untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/MachineExt.h"

namespace {

// Records what MachineExt hands to its two virtual hooks.
class RecordingMachine : public MachineExt {
public:
    RecordingMachine() {
        const char* states[] = {"sleep", "cocking", "shoot"};
        // States get ids 0 to 2 and events 10 to 12; the expected numbers in the tests are these
        // state ids.
        for (int i = 0; i < 3; ++i) add_state(i).set_string_name(states[i]);
        const char* events[] = {"seetarget", "ready", "lost"};
        for (int i = 0; i < 3; ++i) add_event(10 + i).set_string_name(events[i]);
    }
    void load_params(const pugi::xml_node& element) override { params.push_back(element.attribute("v").as_string()); }
    void load_other(const pugi::xml_node& element) override { others.push_back(element.name()); }

    std::vector<std::string> params;
    std::vector<std::string> others;
};

// The document owns the tree and nodes are mere handles into it, so it must outlive their use. A
// temporary passed straight into load() lives until that call has returned.
pugi::xml_document parse(const char* text) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(text));
    return doc;
}

// Gives the target state's id, or -1 if there is no transition.
int follow(RecordingMachine& machine, const char* from, const char* on) {
    return machine.state(from).process(machine.event(on));
}

}  // namespace

TEST(MachineExt, LoadsTransitionsParamsOthersAndStartState) {
    RecordingMachine machine;
    const auto doc = parse(R"(
        <machine start_state="cocking">
          <transitions>
            <sleep seetarget="cocking"/>
            <cocking ready="shoot" lost="sleep"/>
            <cocking lost="shoot"/>
            <shoot lost="sleep"/>
          </transitions>
          <params v="1"/>
          <skills/>
        </machine>)");
    machine.load(doc.first_child());
    EXPECT_EQ(follow(machine, "sleep", "seetarget"), 1);
    EXPECT_EQ(follow(machine, "cocking", "ready"), 2);
    EXPECT_EQ(follow(machine, "cocking", "lost"), 2);  // only the first attribute of a child is read
    EXPECT_EQ(follow(machine, "shoot", "lost"), 0);
    EXPECT_EQ(machine.params, std::vector<std::string>{"1"});
    EXPECT_EQ(machine.others, std::vector<std::string>{"skills"});
    ASSERT_NE(machine.current_state(), nullptr);
    EXPECT_EQ(machine.current_state()->get_string_name(), "cocking");
}

// A second load keeps the earlier transitions, so "sleep" still answers 1 (cocking) although the
// new text names "shoot". It also starts the new start state from the running one, which makes
// "sleep" the previous state.
TEST(MachineExt, LoadingAgainAddsTransitionsAndRestarts) {
    RecordingMachine machine;
    machine.load(parse(R"(<m start_state="sleep"><transitions><sleep seetarget="cocking"/></transitions></m>)").first_child());
    machine.load(parse(R"(<m start_state="shoot"><transitions><sleep seetarget="shoot"/><shoot ready="sleep"/></transitions></m>)").first_child());
    EXPECT_EQ(follow(machine, "sleep", "seetarget"), 1);  // first added still wins
    EXPECT_EQ(follow(machine, "shoot", "ready"), 0);
    EXPECT_EQ(machine.current_state()->get_string_name(), "shoot");
    EXPECT_EQ(machine.previous_state()->get_string_name(), "sleep");
}

// The children cover an unknown source state, an unknown event, an unknown target, a missing
// attribute and a stray text node. The start state is unknown as well, so the machine stays
// unstarted.
TEST(MachineExt, UnknownNamesAddNothing) {
    RecordingMachine machine;
    machine.load(parse(R"(
        <m start_state="flying">
          <transitions>
            <nowhere seetarget="sleep"/>
            <sleep unknown="cocking"/>
            <sleep seetarget="nowhere"/>
            <sleep/>
            text between
          </transitions>
        </m>)").first_child());
    EXPECT_EQ(follow(machine, "sleep", "seetarget"), -1);
    EXPECT_EQ(machine.current_state(), nullptr);
    machine.load(pugi::xml_node());  // an empty element does nothing
    EXPECT_EQ(machine.current_state(), nullptr);
}
