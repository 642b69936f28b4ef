/*
 * Checks the skills that act on a timer while a unit walks: healing neighbours, and running a list
 * of events at intervals. The tests put units on a board, pass time to a skill by calling its
 * update directly, and read the result from health, state and the recorded events. A skill keeps
 * its elapsed time between calls, so the exact sequence of time steps matters in each test.
 */
#include "BoardFixture.h"
#include "battle/UnitSkillRunTasksByTime.h"

namespace {

class UnitSkillTest : public BoardFixture {
protected:
    // A standing unit of that file at x on the board, wounded to `health` when given.
    IntrusivePtr<Unit> at(const std::string& name, float x, float health = -1) {
        // The route leads 1000 units to the right, so the unit has somewhere to go when a skill
        // sends it moving again.
        const IntrusivePtr<Unit> unit = walking(name, line(x, x + 1000));
        if (health >= 0) unit->setCurrentHealth(health);
        return unit;
    }
    static float health(const IntrusivePtr<Unit>& unit) { return unit->getCurrentHealth(); }
};

// The neighbours cover the reasons to be passed over: full health, a kind that is not listed, too
// far away, or no target left to spend. A unit at full health does not use up one of the two
// targets.
TEST_F(UnitSkillTest, MedicHealsAtMostItsMaxTargetsOfItsListedUnitsAndHoldsStill) {
    const IntrusivePtr<Unit> full = at("walker", 102);
    const IntrusivePtr<Unit> stranger = at("ticker", 104, 10);
    const IntrusivePtr<Unit> first = at("walker", 110, 30);
    const IntrusivePtr<Unit> second = at("walker", 120, 50);
    const IntrusivePtr<Unit> third = at("walker", 130, 30);
    const IntrusivePtr<Unit> far = at("walker", 400, 30);
    const IntrusivePtr<Unit> medic = at("medic", 100, 20);
    ASSERT_EQ(medic->getSkills().size(), 1u);
    UnitSkill& skill = *medic->getSkills().front();
    // Drops whatever was recorded while the units were set up, so that the later comparison sees
    // the skill's events alone.
    recorded().clear();
    skill.update(1.0f, *medic);
    EXPECT_EQ(health(first), 30) << "not more than frequence seconds yet";
    // The total is now 1.1 s, past the period of one second, so the healing runs. It gives 15
    // health: 30 becomes 45, while 50 would become 65 and is held at 60.
    skill.update(0.1f, *medic);
    EXPECT_EQ(health(full), 60);
    EXPECT_EQ(health(stranger), 10);
    EXPECT_EQ(health(first), 45);
    EXPECT_EQ(health(second), 60) << "never above the maximum";
    EXPECT_EQ(health(third), 30) << "the two targets are spent";
    EXPECT_EQ(health(far), 30);
    // The medic is wounded as well, but does not heal itself.
    EXPECT_EQ(health(medic), 20);
    EXPECT_EQ(medic->getStateId(), MachineUnit::kStateStop);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"healing"}));
    // Held until the frame after half a second has passed, then moving again; the next cycle
    // starts from 0.
    skill.update(0.3f, *medic);
    skill.update(0.3f, *medic);
    EXPECT_EQ(medic->getStateId(), MachineUnit::kStateStop);
    skill.update(0.01f, *medic);
    EXPECT_EQ(medic->getStateId(), MachineUnit::kStateMove);
    // If the time spent standing still counted towards the next cycle, this step would pass one
    // second and heal the third walker.
    skill.update(0.9f, *medic);
    EXPECT_EQ(health(third), 30);
}

TEST_F(UnitSkillTest, MedicWithNobodyToHealNeitherStopsNorRunsItsEvent) {
    const IntrusivePtr<Unit> medic = at("medic", 100);
    UnitSkill& skill = *medic->getSkills().front();
    recorded().clear();
    // The two steps add up to 1.6 s, well past the period, so the silence comes from the lack of
    // patients and not from the timer.
    skill.update(1.5f, *medic);
    skill.update(0.1f, *medic);
    EXPECT_EQ(medic->getStateId(), MachineUnit::kStateMove);
    EXPECT_TRUE(recorded().empty());
}

TEST_F(UnitSkillTest, TimedEventsRunCountTimesEachFollowedByMoveAndCarryTheExcess) {
    const IntrusivePtr<Unit> ticker = at("ticker", 100);
    ASSERT_EQ(ticker->getSkills().size(), 1u);
    UnitSkill& skill = *ticker->getSkills().front();
    recorded().clear();
    skill.update(1.5f, *ticker);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"tick", "stop", "move"}));
    // Half a second was left over, so 0.6 more is a whole period.
    skill.update(0.6f, *ticker);
    // Each run records three entries, so six means exactly one more run.
    EXPECT_EQ(recorded().size(), 6u);
    // Four more periods pass but a single run is left of the three, so the extra periods must do
    // nothing.
    for (int run = 0; run < 4; ++run) skill.update(1.1f, *ticker);
    EXPECT_EQ(std::count(recorded().begin(), recorded().end(), "tick"), 3);
    EXPECT_EQ(static_cast<UnitSkillRunTasksByTime&>(skill).getCount(), 0);
    EXPECT_EQ(ticker->getStateId(), MachineUnit::kStateMove);
}

TEST_F(UnitSkillTest, TimedEventsWithStopUnitHoldTheUnitForTheStopDuration) {
    // The skill is built from its own XML and updated by hand; the skills the ticker brought from
    // its file are not updated here.
    pugi::xml_document doc;
    doc.load_string(R"(<runeventsbytime frequence="1" stopunit="yes" stopduration="0.5" count="-1">
        <eventlist><record text="tick"/></eventlist></runeventsbytime>)");
    const IntrusivePtr<UnitSkill> skill = UnitSkill::create(doc.document_element());
    ASSERT_TRUE(skill);
    const IntrusivePtr<Unit> ticker = at("ticker", 100);
    recorded().clear();
    skill->update(1.0f, *ticker);
    skill->update(0.1f, *ticker);
    EXPECT_EQ(ticker->getStateId(), MachineUnit::kStateStop);
    skill->update(0.3f, *ticker);
    // The pauses add up to 0.6 s, more than the stop duration, yet the unit is released by the
    // following update.
    skill->update(0.3f, *ticker);
    EXPECT_EQ(ticker->getStateId(), MachineUnit::kStateStop);
    skill->update(0.01f, *ticker);
    EXPECT_EQ(ticker->getStateId(), MachineUnit::kStateMove);
    // Each cycle is long enough for one run, so five of them and the run above make six.
    for (int cycle = 0; cycle < 5; ++cycle) {
        skill->update(1.05f, *ticker);
        skill->update(0.01f, *ticker);
    }
    EXPECT_EQ(std::count(recorded().begin(), recorded().end(), "tick"), 6) << "count -1 never runs out";
}

TEST_F(UnitSkillTest, DamagedTimingsReadAsTheDefaults) {
    // "-2147483649" wraps to two billion runs; a negative period would run them every frame.
    pugi::xml_document doc;
    doc.load_string(R"(<runeventsbytime frequence="-2147483649" stopduration="1e999" count="-2147483649"/>)");
    const IntrusivePtr<UnitSkill> skill = UnitSkill::create(doc.document_element());
    ASSERT_TRUE(skill);
    EXPECT_EQ(static_cast<UnitSkillRunTasksByTime&>(*skill).getCount(), -1);
    // One line for each damaged attribute: the period, the stop duration and the count.
    EXPECT_EQ(std::count_if(logLines.begin(), logLines.end(),
                            [](const std::string& line) { return line.find("is out of range") != std::string::npos; }),
              3);
}

TEST_F(UnitSkillTest, OnlyKnownSkillElementsMakeSkills) {
    pugi::xml_document doc;
    doc.load_string("<skills><healer/><medic/><runeventsbytime/></skills>");
    std::vector<std::string> made;
    for (const pugi::xml_node& child : doc.document_element().children()) {
        // An unknown element gives a null skill, written here as "-", and does not keep the
        // elements after it from being read.
        made.push_back(UnitSkill::create(child) ? child.name() : "-");
    }
    EXPECT_EQ(made, (std::vector<std::string>{"-", "medic", "runeventsbytime"}));
}

}  // namespace
