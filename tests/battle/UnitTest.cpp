/*
 * Checks a battle unit on its own: reading it from XML, its health and kills, its death, rotation,
 * drawing order, movement, and the targets it holds. Units are made from small files in ini/units,
 * most often a plain creep or a "recorder" whose events leave a line in recorded(), which lets a
 * test compare what ran and in which order. That record is shared by the units of a test, so it is
 * cleared before the step of interest. States and timers advance through update, so a test has to
 * step frames to see what follows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "UnitTestSupport.h"
#include "battle/Unit.h"
#include "battle/UnitWithFadeEffects.h"
#include "battle/mlEffect.h"

namespace {

using Lines = std::vector<std::string>;

class UnitTest : public UnitFixture {
protected:
    // Uses EXPECT because gtest's ASSERT macros can be used only in functions returning void. A
    // file that fails to load is therefore reported here, but the test goes on with a null
    // pointer.
    IntrusivePtr<Unit> make(const std::string& name) {
        IntrusivePtr<Unit> unit = Unit::create("ini/units", name + ".xml");
        EXPECT_TRUE(unit) << name;
        return unit;
    }
};

TEST_F(UnitTest, ReadsItsPropertiesFromTheUnitFile) {
    // The upgrade level is filed under the name the unit has after loading, not under the name of
    // its file.
    accounts.upgrades["tower_renamed"] = 3;
    // The macro is needed just while the file is read, where it turns into the "audio" of the
    // sound path. It is shared state, so it is erased right away to keep it out of other tests.
    xmlLoader::macros::set("sounds", "audio");
    const IntrusivePtr<Unit> unit = make("props");
    xmlLoader::macros::erase("sounds");
    EXPECT_EQ(unit->getName(), "tower_renamed");
    EXPECT_EQ(unit->getRadius(), 120);
    EXPECT_EQ(unit->getDefaultHealth(), 80);
    EXPECT_EQ(unit->getHealth(), 80);
    EXPECT_EQ(unit->getCurrentHealth(), 80);
    EXPECT_EQ(unit->getMover().getDefaultVelocity(), 30);
    EXPECT_EQ(unit->getMover().getVelocity(), 30);
    EXPECT_EQ(unit->getType(), kUnitTypeTower);
    EXPECT_EQ(unit->getUnitLayer(), kUnitLayerAny);  // an empty layer means any
    EXPECT_EQ(unit->getAllowTargets(), (std::vector<UnitLayer>{kUnitLayerEarth, kUnitLayerSky}));
    EXPECT_EQ(unit->getLevel(), 2u);
    EXPECT_EQ(unit->getMaxLevel(), 3u);
    EXPECT_EQ(unit->getMaxLevelForLevel(), 3u);
    EXPECT_TRUE(unit->getDamageBySector());
    EXPECT_EQ(unit->getDamageBySectorAngle(), 60);
    EXPECT_EQ(unit->getMaxTargets(), 4);
    EXPECT_EQ(unit->getLifeCost(), 2);
    EXPECT_EQ(unit->getAdditionalZ(), 7);
    EXPECT_EQ(unit->getSoundMove(), "audio/walk.ogg");
    EXPECT_EQ(unit->getEffectOnShoot(), "spark");
    EXPECT_EQ(unit->getBullet(), "arrow");
    EXPECT_EQ(unit->getPairUnitName(), "twin");
    EXPECT_TRUE(unit->isAlwaysMove());
    // Stops the test here if the entries are missing, before they are looked up by key.
    ASSERT_EQ(unit->getBulletParams().size(), 2u);
    const Unit::BulletParams& right = unit->getBulletParams().at(90);
    EXPECT_EQ(right.value, 5);
    EXPECT_EQ(right.offset, engine::Vec2(3, 4));
    EXPECT_EQ(unit->getBulletParams().at(180).offset, engine::Vec2(-1, 2));
    const Unit::Extra& extra = unit->getExtra();
    EXPECT_EQ(extra.getPositionElectro(), engine::Vec2(1, 2));
    EXPECT_EQ(extra.getSizeElectro(), "big");
    EXPECT_EQ(extra.getScaleElectro(), 2);
    EXPECT_EQ(extra.getPositionFire(), engine::Vec2(3, 4));
    EXPECT_EQ(extra.getScaleFire(), 1.5f);
    EXPECT_EQ(extra.getPositionFreezing(), engine::Vec2(5, 6));
    EXPECT_EQ(extra.getScaleFreezing(), 0.5f);  // the default
}

// A number out of range falls back to its default without spoiling its neighbours: the damage
// reads as 0 while the armour of the same effect still reads as 25.
TEST_F(UnitTest, DamagedNumbersKeepTheirDefaultsWithOneLineEach) {
    const IntrusivePtr<Unit> unit = make("damaged_numbers");
    EXPECT_EQ(unit->getDefaultHealth(), 0);
    EXPECT_EQ(unit->getMover().getDefaultVelocity(), 0);
    EXPECT_EQ(unit->getRadius(), 50);
    EXPECT_EQ(unit->getMaxTargets(), 0);
    EXPECT_EQ(unit->getLifeCost(), 0);
    EXPECT_EQ(unit->getEffect()->positive.damage, 0);
    EXPECT_EQ(unit->getEffect()->positive.armor, 25);
    const std::string file = "[ini/units/damaged_numbers.xml] ";
    // The lines hold the XML path and byte offset of each element, so any edit to the file that
    // shifts its text also changes the numbers expected here.
    const Lines expected{
        file + "/unit at byte 1: health \"1e999\" is out of range 0.00..1000000000.00, read as 0.00",
        file + "/unit at byte 1: velocity \"-2147483649\" is out of range 0.00..100000.00, read as 0.00",
        file + "/unit at byte 1: maxtargets \"-2147483649\" is out of range 0..1000, read as 0",
        file + "/unit at byte 1: lifecost \"1e999\" is out of range 0..1000000, read as 0",
        file + "/unit/machine_unit/params/state_readyfire at byte 153: charge_volume \"-2147483649\" is out of range 0..1000, read as 0",
        file + "/unit/machine_unit/params/state_readyfire at byte 153: delay \"1e999\" is out of range 0.00..3600.00, read as 0.00",
        file + "/unit/machine_unit/params/state_charging at byte 220: duration \"-1\" is out of range 0.00..3600.00, read as 0.00",
        file + "/unit/effects/positive at byte 300: damage \"1e999\" is out of range -1000000000.00..1000000000.00, read as 0.00",
    };
    for (const std::string& line : expected) {
        // Exactly one: a missing line and a repeated one both fail.
        EXPECT_EQ(std::count(logLines.begin(), logLines.end(), line), 1) << line;
    }
}

TEST_F(UnitTest, AFileThatCannotBeUsedCreatesNoUnit) {
    // Failure is a null pointer, which callers have to check; the derived class behaves the same
    // way.
    EXPECT_FALSE(Unit::create("ini/units", "nothing.xml"));
    EXPECT_FALSE(UnitWithFadeEffects::create("ini/units/", "nothing.xml"));
    EXPECT_TRUE(Unit::create("ini/units/", "creep.xml"));  // the slash is not doubled
}

// The battle screen shows health through a factory; a headless battle installs none.
TEST_F(UnitTest, TheHealthIndicatorIsAChildFromTheFactoryThatHearsTheHealthUntilClear) {
    // No factory is set yet, so the unit has no indicator.
    EXPECT_EQ(make("creep")->getHealthIndicator(), nullptr);
    std::vector<float> heard;
    // Holding a reference of its own keeps the node alive after the unit lets go of it, so its
    // parent can still be examined.
    IntrusivePtr<engine::Node> made;
    Unit::setHealthIndicatorFactory([&](Unit& unit) {
        made = engine::Node::create();
        // The observer is registered under the node's address. After clear the observer list must
        // be empty, so an indicator that goes away is not called again.
        unit.healthObserver().add(reinterpret_cast<std::intptr_t>(made.get()),
                                  [&heard](float current, float) { heard.push_back(current); });
        return made;
    });
    const IntrusivePtr<Unit> unit = make("creep");
    // The factory is static and its lambda refers to locals of this test, so it is removed as soon
    // as the unit is made.
    Unit::setHealthIndicatorFactory(nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(unit->getHealthIndicator(), made.get());
    EXPECT_EQ(made->getParent(), unit.get());
    // Forgets values reported while the unit was being set up.
    heard.clear();
    unit->setCurrentHealth(60);
    unit->clear();
    EXPECT_EQ(unit->getHealthIndicator(), nullptr);
    EXPECT_EQ(made->getParent(), nullptr);
    EXPECT_TRUE(unit->healthObserver().empty());
    // This change comes after clear, so the 30 must not be among the values heard.
    unit->setCurrentHealth(30);
    EXPECT_EQ(heard, std::vector<float>{60});
}

TEST_F(UnitTest, StrengthRateSetsHealthAndObserversHearIt) {
    const IntrusivePtr<Unit> unit = make("creep");
    std::vector<std::pair<float, float>> heard;
    // Observers receive the current health together with the maximum, and one setRate gives one
    // call, hence the two pairs expected below.
    unit->healthObserver().add(1, [&](float current, float maximum) { heard.emplace_back(current, maximum); });
    // The rate scales the file's health of 100 to 150 and also refills the current health to the
    // new maximum.
    unit->setRate(1.5f);
    EXPECT_EQ(unit->getHealth(), 150);
    EXPECT_EQ(unit->getCurrentHealth(), 150);
    unit->setRate(0);  // a health rate of 0 gives 0 health
    EXPECT_EQ(unit->getCurrentHealth(), 0);
    EXPECT_EQ(heard, (std::vector<std::pair<float, float>>{{150, 150}, {0, 0}}));
    unit->setRadius(40);
    // The radius is scaled in the same way: 40 x 1.5 = 60.
    unit->setRadiusRate(1.5f);
    EXPECT_EQ(unit->getRadius(), 60);
}

TEST_F(UnitTest, KillLevelsRunAtFiftyAndAreReplayedOnUpgrade) {
    const IntrusivePtr<Unit> tower = make("recorder");
    // One kill short of the first level, to show that nothing runs early.
    for (int kill = 0; kill < 49; ++kill) tower->incFrag();
    EXPECT_TRUE(recorded().empty());
    tower->incFrag();
    EXPECT_EQ(recorded(), Lines{"fraglevel_1"});

    recorded().clear();
    // Another 110 kills bring the total to 160, which is past the second level.
    for (int kill = 50; kill < 160; ++kill) tower->incFrag();
    tower->setTimer(0.75f);
    // Cleared again so that what follows is the replay on the new unit and not the events of the
    // old one.
    recorded().clear();
    // Passing the old unit hands over its kills and timer. The new one starts without the bonuses
    // of its levels, so the events of both levels run again, in order.
    const IntrusivePtr<Unit> upgraded = Unit::create("ini/units", "recorder.xml", tower.get());
    EXPECT_EQ(upgraded->getFrags(), 160u);
    EXPECT_EQ(upgraded->getTimer(), 0.75f);
    EXPECT_EQ(recorded(), (Lines{"fraglevel_1", "fraglevel_2"}));
}

TEST_F(UnitTest, TheCreditedUnitGetsTheKill) {
    const IntrusivePtr<Unit> tower = make("recorder");
    const IntrusivePtr<Unit> creep = make("creep");
    // The credit must be in place before the health reaches 0, because the kill is counted at that
    // moment.
    creep->setCreditedUnit(tower.get());
    creep->setCurrentHealth(10);
    EXPECT_EQ(tower->getFrags(), 0u);
    creep->setCurrentHealth(0);
    creep->setCurrentHealth(-1);  // already dead: no second kill
    EXPECT_EQ(tower->getFrags(), 1u);
}

TEST_F(UnitTest, DyingTwiceRunsOnDieOnceAndTakesThePairAlong) {
    // Declared before the board, which is built on it, so that it is destroyed after the board.
    RecordingLayer layer;
    GameBoard board(layer);
    const IntrusivePtr<Unit> unit = make("recorder");
    const IntrusivePtr<Unit> twin = make("creep");
    twin->setName("twin");
    // The partner is found on the board by name, so the twin has to be renamed and added to the
    // same board.
    unit->setPairUnitName("twin");
    board.addUnit(unit);
    board.addUnit(twin);
    unit->move();
    unit->die();
    // Reports the death a second time; the event count below must stay at 1.
    unit->on_die();
    EXPECT_EQ(std::count(recorded().begin(), recorded().end(), "on_die"), 1);
    EXPECT_TRUE(unit->isDying());
    EXPECT_EQ(unit->getCurrentHealth(), 0);
    EXPECT_EQ(twin->getCurrentHealth(), 0);
    // Death lasts 0.25 s, then "stop" ends it and the board takes the unit away.
    recorded().clear();
    // Four frames of 0.125 s make half a second, which leaves room for the death to end and for
    // the state after it to be entered.
    for (int frame = 0; frame < 4; ++frame) unit->update(0.125f);
    EXPECT_EQ(recorded(), Lines{"on_die_finish"});  // on_stop does not run at 0 health
    EXPECT_EQ(layer.calls.back(), "removeObject recorder");
}

// A turn is judged against the last reported angle: a larger angle is a turn to the right, a
// smaller one to the left, and the same angle reports nothing.
TEST_F(UnitTest, RotationEventsNameTheAngleAndTheTurn) {
    const IntrusivePtr<Unit> unit = make("recorder");
    unit->move();
    recorded().clear();
    Mover& mover = unit->getMover();
    const struct {
        unsigned angle;
        Lines events;
    } steps[] = {
        {90, {"on_rotate90", "on_rotate_r"}},  // the first after starting to move turns right
        {90, {}},
        {45, {"on_rotate45", "on_rotate_l"}},
        {90, {"on_rotate90", "on_rotate_r"}},
    };
    for (const auto& step : steps) {
        mover.setCurrentAngle(step.angle);
        unit->on_mover(unit->getPosition(), {0, 1});
        EXPECT_EQ(recorded(), step.events) << step.angle;
        recorded().clear();
    }
    // Stopping forgets the last angle, with -1 standing for none, so the next walk reports its
    // first direction again even if it is unchanged.
    unit->stop();
    EXPECT_EQ(unit->getLastRotation(), -1);
}

// The order is minus y plus the additional z, and flyers get 9000 on top. A flyer at y 100 gives
// 9000 - 100 = 8900, and a creep at -20.5 with 3 extra gives 23, the fraction being dropped. A
// flyer at 9500 falls to -500, so the lead of flyers holds just within that range.
TEST_F(UnitTest, LowerUnitsAreDrawnInFrontAndFlyersAboveAll) {
    const struct {
        const char* file;
        float y;
        int additionalZ;
        int order;
    } cases[] = {{"flyer", 100, 0, 8900}, {"creep", 100, 0, -100}, {"creep", -20.5f, 3, 23}, {"flyer", 9500, 0, -500}};
    for (const auto& c : cases) {
        const IntrusivePtr<Unit> unit = make(c.file);
        if (c.additionalZ != 0) {
            pugi::xml_document doc;
            doc.append_child("u").append_attribute("additionalZorder") = c.additionalZ;
            // Loads a second, tiny element over the finished unit, which changes the extra z
            // without needing a file for it.
            unit->load(doc.first_child());
        }
        unit->on_mover({10, c.y}, {1, 0});
        EXPECT_EQ(unit->getLocalZOrder(), c.order) << c.file << " " << c.y;
        EXPECT_EQ(unit->getPosition(), engine::Vec2(10, c.y));
    }
}

TEST_F(UnitTest, TriggersAndPushEventCallbacksReachTheUnit) {
    const IntrusivePtr<Unit> unit = make("recorder");
    // The text is a comma-separated list of name and value. The "event" entry runs the named
    // event, and the other entry runs nothing, as the next call shows by itself.
    unit->trigger("event:land,other:1");
    unit->trigger("other:1");
    EXPECT_EQ(recorded(), Lines{"land"});
    const NodeCallback callback = unit->get_callback_by_description("push_event:move");
    ASSERT_TRUE(callback);
    // The callback does not need the node that sent it, so null will do.
    callback(nullptr);
    EXPECT_EQ(unit->getStateId(), MachineUnit::kStateSleep);  // queued, applied by the next frame
    unit->update(0);
    // Even a frame of zero length applies the queued event.
    EXPECT_EQ(unit->getStateId(), MachineUnit::kStateMove);
    EXPECT_TRUE(unit->get_callback_by_description("runevent:land"));
    // An unknown description gives an empty callback, so the caller has to test it before calling.
    EXPECT_FALSE(unit->get_callback_by_description("unknown"));
}

TEST_F(UnitTest, ACreepWalksItsRouteAndStopsAtTheEnd) {
    const IntrusivePtr<Unit> unit = make("recorder");
    unit->getMover().setRoute({RoutePoint({0, 0}), RoutePoint({50, 0}), RoutePoint({50, 25})});
    unit->move();
    EXPECT_FALSE(unit->getMoveFinished());
    int frames = 0;
    // The limit on frames turns a unit that never arrives into a failed test instead of an endless
    // loop.
    while (!unit->getMoveFinished() && frames < 1000) {
        unit->update(1.0f / 60);
        ++frames;
    }
    EXPECT_TRUE(unit->getMoveFinished());
    EXPECT_EQ(unit->getStateId(), MachineUnit::kStateStop);
    // Movement goes in steps, so the unit ends near the last point rather than exactly on it.
    EXPECT_NEAR(unit->getPositionX(), 50, 5);
    EXPECT_NEAR(unit->getPositionY(), 25, 5);
    // 50 across at full speed and 25 up at half speed take about a second at velocity 100.
    EXPECT_NEAR(frames, 60, 8);
    EXPECT_EQ(std::count(recorded().begin(), recorded().end(), "on_move"), 1);
    EXPECT_EQ(recorded().back(), "on_stop");
}

TEST_F(UnitTest, ACreepSentMovingAgainAtTheEndOfItsRouteStaysFinished) {
    // A medic's or summoner's skill sends its unit moving when its pause is over. In the frame
    // the route ends there is nowhere to go, and the board must still see the creep through.
    const IntrusivePtr<Unit> unit = make("recorder");
    // A short, straight route of 20 units, since only its end matters here.
    unit->getMover().setRoute({RoutePoint({0, 0}), RoutePoint({20, 0})});
    unit->move();
    for (int frames = 0; !unit->getMoveFinished() && frames < 100; ++frames) unit->update(1.0f / 60);
    ASSERT_TRUE(unit->getMoveFinished());
    unit->move();
    // The extra frame gives the moving state a chance to undo the finished mark, which must not
    // happen.
    unit->update(1.0f / 60);
    EXPECT_EQ(unit->getStateId(), MachineUnit::kStateMove);
    EXPECT_TRUE(unit->getMoveFinished());
}

// The board asks who aims at a unit only when some target list holds it.
TEST_F(UnitTest, AUnitKnowsWhetherATargetListHoldsIt) {
    const IntrusivePtr<Unit> target = make("creep");
    // Not const like its neighbours, because it is released later to test what happens when the
    // aiming unit goes.
    IntrusivePtr<Unit> first = make("recorder");
    const IntrusivePtr<Unit> second = make("recorder");
    EXPECT_FALSE(target->isAimedAt());
    // The same target twice in one list: both entries must be counted and later released, or the
    // target would seem aimed at for ever.
    first->capture_targets({target, target});
    second->capture_targets({target});
    // The argument is the unit's own list, so the old entries must not be dropped before the new
    // ones are taken over.
    second->capture_targets(second->getTargets());  // the same list again
    first->remove_target(target.get());             // both entries
    EXPECT_TRUE(target->isAimedAt());
    // Capturing an empty list releases the last holder, since the other unit has already removed
    // both of its entries.
    second->capture_targets({});
    EXPECT_FALSE(target->isAimedAt());
    first->capture_targets({target});
    second->capture_targets({target});
    // One of two holders lets go; the target stays aimed at through the other.
    first->clear();
    EXPECT_TRUE(target->isAimedAt());
    first->capture_targets({target});
    first = nullptr;  // a unit that goes lets go of its targets
    second->clear();
    EXPECT_FALSE(target->isAimedAt());
}

TEST_F(UnitTest, ClearDropsTargetsSkillsAndBarAndSleeps) {
    const IntrusivePtr<Unit> unit = make("recorder");
    const IntrusivePtr<Unit> target = make("creep");
    // Off to one side of the unit, so that aiming at it requires a turn that can be measured.
    target->setPosition({0, 100});
    unit->capture_targets({target});
    EXPECT_EQ(unit->getCapturedTarget(), target.get());
    unit->update(0.1f);
    // Works on a copy of the mover to find the expected angle, so the test depends neither on the
    // angle convention nor on a number written here.
    Mover facing = unit->getMover();
    facing.setCurrentAngle(0);
    facing.setDirection({0, 1});
    // Guards the next comparison: were the expected angle 0, a unit that never turned could pass.
    EXPECT_NE(facing.getCurrentAngle(), 0u);
    EXPECT_EQ(unit->getMover().getCurrentAngle(), facing.getCurrentAngle());  // turned towards the target above
    unit->remove_target(target.get());
    EXPECT_TRUE(unit->getTargets().empty());
    // Targets, credit and a moving state are all set up again, so that each check after clear can
    // fail.
    unit->capture_targets({target});
    unit->setCreditedUnit(target.get());
    unit->move();
    unit->clear();
    EXPECT_TRUE(unit->getTargets().empty());
    EXPECT_EQ(unit->getCreditedUnit(), nullptr);
    EXPECT_EQ(unit->getHealthIndicator(), nullptr);
    EXPECT_EQ(unit->getStateId(), MachineUnit::kStateSleep);
}

}  // namespace
