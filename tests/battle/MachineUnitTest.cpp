/*
 * Drives MachineUnit with small XML descriptions and fixed time steps, and checks when it shoots,
 * moves and changes state. A state that has run its time queues an event, and the next update
 * applies it through the transitions, so a change shows one frame after its cause. The expected
 * times and frame counts below all include that extra frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/MachineUnit.h"

namespace {

// A machine that notes its shots with the time they were fired and counts its moves.
class TimedMachine : public MachineUnit {
public:
    // The machine's states are set up before load() fills them from the XML. The document is a
    // member, so its nodes stay valid as long as the machine.
    explicit TimedMachine(const std::string& xml) {
        initMachine();
        doc.load_string(xml.c_str());
        load(doc.document_element());
    }
    void on_shoot(unsigned index) override { shots.push_back({clock, index}); }
    void move_update(float) override { ++moves; }
    // The clock moves before the update, so a shot carries the time at which its frame ends.
    void step(float dt) {
        clock += dt;
        update(dt);
    }

    struct Shot {
        float time;
        unsigned index;
        bool operator==(const Shot& other) const { return time == other.time && index == other.index; }
    };
    pugi::xml_document doc;
    std::vector<Shot> shots;
    float clock = 0;
    int moves = 0;
};

// Frames are 1/8 s, exact in binary, so the times compare exactly.
constexpr float kFrame = 0.125f;

// The delay already runs during the frame of the first shot: four frames of 0.125 end at 0.5, four
// more at 1.0. The third shot queues "charge", applied at 1.125. Sixteen frames of charging then
// end at 3.0, and at 3.125 the machine is back in readyfire and fires shot 0 of a new charge in
// that same frame, leaving 2 of 3.
TEST(MachineUnitTest, ChargeOfThreeShotsThenChargingRefills) {
    TimedMachine machine(R"(<m start_state="readyfire"><transitions>
        <readyfire charge="charging"/><charging ready="readyfire"/></transitions>
        <params><state_readyfire charge_volume="3" delay="0.5" havetarget="no"/><state_charging duration="2"/></params></m>)");
    std::vector<std::pair<float, int>> states;
    int last = machine.getStateId();
    // Stops at 3.25, before the second shot of the new charge is due.
    while (machine.clock < 3.25f) {
        machine.step(kFrame);
        if (machine.getStateId() != last) states.emplace_back(machine.clock, last = machine.getStateId());
    }
    // The first shot of a charge is fired in the first frame of readyfire; each next one when
    // the fire delay has run; the last one queues "charge" in its own frame.
    const std::vector<TimedMachine::Shot> expected{{0.125f, 0}, {0.5f, 1}, {1.0f, 2}, {3.125f, 0}};
    EXPECT_EQ(machine.shots, expected);
    // Charging lasts 2 s from the frame it is entered: in at 1.125, "ready" queued at 3.0.
    const std::vector<std::pair<float, int>> expectedStates{{1.125f, MachineUnit::kStateCharging},
                                                            {3.125f, MachineUnit::kStateReadyFire}};
    EXPECT_EQ(states, expectedStates);
    EXPECT_EQ(machine.getShotsLeft(), 2);
}

// A timed state ends once the time left is within 1/120 s. With 0.13 and frames of 0.125, 0.005 is
// left after one frame, so cocking ends there; death has to reach zero and takes a second frame. A
// duration of 0 still costs one frame, because the event is queued by an update.
TEST(MachineUnitTest, TimedStatesLeaveWithinTheFrameTolerance) {
    const struct {
        const char* name;
        MachineUnit::StateId state;
        float duration;
        float dt;
        int frames;  // frames spent in the state before its event is applied
    } cases[] = {
        {"cocking 0", MachineUnit::kStateCocking, 0, 1.0f / 60, 1},
        {"cocking under the tolerance", MachineUnit::kStateCocking, 0.005f, 0.001f, 1},
        {"cocking whole frames", MachineUnit::kStateCocking, 0.5f, kFrame, 4},
        {"cocking within 1/120 of a frame", MachineUnit::kStateCocking, 0.13f, kFrame, 1},
        {"relaxation", MachineUnit::kStateRelaxation, 1.0f, 0.25f, 4},
        {"waittarget", MachineUnit::kStateWaitTarget, 0.3f, 0.1f, 3},
        {"charging", MachineUnit::kStateCharging, 2.0f, kFrame, 16},
        {"death 0", MachineUnit::kStateDeath, 0, kFrame, 1},
        {"death ends at 0, without the tolerance", MachineUnit::kStateDeath, 0.13f, kFrame, 2},
    };
    for (const auto& c : cases) {
        // Each state gets the same duration, so a single description serves whichever state the
        // case starts in.
        const std::string d = std::to_string(c.duration);
        TimedMachine machine("<m><transitions><cocking ready='stop'/><relaxation sleep='stop'/>"
                             "<charging ready='stop'/><waittarget relax='stop'/><death stop='stop'/></transitions>"
                             "<params><state_cocking duration='" + d + "'/><state_relaxation duration='" + d +
                             "'/><state_charging duration='" + d + "'/><state_waittarget duration='" + d +
                             "'/><state_death duration='" + d + "'/></params></m>");
        machine.start(c.state);
        int frames = 0;
        // The limit of 1000 turns a state that never ends into a failed check instead of an
        // endless loop.
        while (machine.getStateId() == c.state && frames < 1000) {
            machine.update(c.dt);
            ++frames;
        }
        // The frame that applies the queued event is not spent in the state.
        EXPECT_EQ(frames - 1, c.frames) << c.name;
        EXPECT_EQ(machine.getStateId(), MachineUnit::kStateStop) << c.name;
    }
}

TEST(MachineUnitTest, ReadyfireWithoutTheNeededTargetQueuesNotargetAndHoldsFire) {
    // With havetarget left out, readyfire needs a target. The first frame finds none and queues
    // "notarget" while the state still reads readyfire; the second applies it, and no shot is
    // fired in between.
    TimedMachine machine(R"(<m start_state="readyfire"><transitions><readyfire notarget="sleep"/></transitions>
        <params><state_readyfire charge_volume="2" delay="0.5"/></params></m>)");
    machine.step(kFrame);
    EXPECT_EQ(machine.getStateId(), MachineUnit::kStateReadyFire);
    machine.step(kFrame);
    EXPECT_EQ(machine.getStateId(), MachineUnit::kStateSleep);
    EXPECT_TRUE(machine.shots.empty());
}

// The alwaysmove flag is written on the move state but holds for the whole machine. In the move
// state with the flag set, the count must be 4 and not 8: the two reasons to walk may not add up
// within a frame.
TEST(MachineUnitTest, AlwaysMoveWalksInEveryStateOncePerFrame) {
    const struct {
        const char* alwaysMove;
        MachineUnit::StateId state;
        int moves;  // in four frames
    } cases[] = {
        {"yes", MachineUnit::kStateCocking, 4},
        {"yes", MachineUnit::kStateReadyFire, 4},
        {"yes", MachineUnit::kStateMove, 4},
        {"no", MachineUnit::kStateCocking, 0},
        {"no", MachineUnit::kStateMove, 4},
    };
    for (const auto& c : cases) {
        // The long cocking time and the charge of nine shots outlast the four frames, so each case
        // stays in the state it started in.
        TimedMachine machine(std::string("<m><params><state_cocking duration='10'/>"
                                         "<state_readyfire havetarget='no' delay='1' charge_volume='9'/>"
                                         "<state_move alwaysmove='") + c.alwaysMove + "'/></params></m>");
        machine.start(c.state);
        for (int frame = 0; frame < 4; ++frame) machine.step(kFrame);
        EXPECT_EQ(machine.moves, c.moves) << c.alwaysMove << " in state " << c.state;
        EXPECT_EQ(machine.isAlwaysMove(), std::string(c.alwaysMove) == "yes");
    }
}

// An empty description leaves the machine asleep, and move() and die() find no transition to
// follow. The names of states and events do not depend on the XML, so they can be read even here.
TEST(MachineUnitTest, EventsWithoutTransitionsAreIgnored) {
    TimedMachine machine("<m/>");
    machine.move();
    machine.die();
    EXPECT_EQ(machine.getStateId(), MachineUnit::kStateSleep);
    EXPECT_EQ(machine.state(MachineUnit::kStateReadyFire).get_string_name(), "readyfire");
    EXPECT_EQ(machine.event(MachineUnit::kEventNoTarget).get_string_name(), "notarget");
}

}  // namespace
