/*
 * Checks how the game board chooses targets for towers and deals sector and area damage. Each test
 * makes units from the combat XML files, sets their position, type, health or facing, and then
 * asks the board for a single verdict or lets it run a whole pass over the placed units. Range is
 * an ellipse: vertical offsets weigh 1.5 times as much as horizontal ones. Target lists and health
 * carry over from one pass to the next, so the order of the steps inside a test is part of what it
 * checks.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CombatTestSupport.h"
#include "battle/EventAreaDamage.h"
#include "battle/BattleTypes.h"
#include "framework/values/Geometry.h"

namespace {

class TargetingTest : public CombatFixture {
protected:
    // Turns the unit to face `degrees` the way the mover does, so its last rotation is that angle.
    static void face(Unit* unit, unsigned degrees) {
        // The angle has to be set before on_mover runs, because on_mover takes the rotation from
        // the mover. Passing the unit's own position and a zero direction leaves the unit where it
        // stands.
        unit->getMover().setCurrentAngle(degrees);
        unit->on_mover(unit->getPosition(), engine::Vec2());
    }
    // Gives the point `distance` away from `from` on the bearing `degrees`, so a case can be
    // written as a bearing and a range instead of coordinates.
    static engine::Vec2 at(const engine::Vec2& from, float degrees, float distance) {
        return from + getVectorByDirection(degrees) * distance;
    }
    // Copies the target list into raw pointers in the same order, so that a test can compare both
    // its members and their order with a literal vector.
    static std::vector<Unit*> targetsOf(const Unit* unit) {
        std::vector<Unit*> list;
        for (const auto& target : unit->getTargets()) list.push_back(target.get());
        return list;
    }
};

// A tower that refuses every target itself.
class PickyTower : public Unit {
public:
    bool checkTargetByRadius(Unit*) override { return false; }
};

// Starts from a pair the board accepts, an enemy 60 units from a tower, and changes one thing per
// row. A row that expects false therefore shows that the changed rule is enough to refuse the
// target.
TEST_F(TargetingTest, EveryRuleMustHold) {
    const engine::Vec2 centre(500, 500);  // the tower has radius 100
    // The edge rows follow from the weighted distance. With radius 99, an offset of 66 up weighs
    // 66 x 1.5 = 99 and is still in range; with radius 100, an offset of 67 weighs 100.5 and is
    // out. Sideways the offset counts as it is, so 100 is in and 100.5 is out.
    const struct {
        const char* name;
        engine::Vec2 position;
        std::function<void(Unit* tower, Unit* creep)> tune;
        bool available;
    } cases[] = {
        {"an enemy in range", {560, 500}, nullptr, true},
        {"the shooter itself", {560, 500}, nullptr, false},
        {"a creep never aims", {560, 500}, [](Unit* tower, Unit*) { tower->setType(kUnitTypeCreep); }, false},
        {"a dead target", {560, 500}, [](Unit*, Unit* creep) { creep->setCurrentHealth(0); }, false},
        {"a friend", {560, 500}, [](Unit*, Unit* creep) { creep->setType(kUnitTypeDesant); }, false},
        {"a bullet of the same side", {560, 500}, [](Unit*, Unit* creep) { creep->setType(kUnitTypeBullet); }, false},
        {"an enemy of another kind", {560, 500}, [](Unit* tower, Unit*) { tower->setType(kUnitTypeHero); }, true},
        {"on the horizontal edge of the ellipse", {600, 500}, nullptr, true},
        {"just beyond it", {600.5f, 500}, nullptr, false},
        {"on the vertical edge (two thirds as tall)", {500, 566}, [](Unit* tower, Unit*) { tower->setRadius(99); },
         true},
        {"beyond the vertical edge", {500, 567}, nullptr, false},
        {"a layer the tower does not aim at", {560, 500},
         [](Unit* tower, Unit*) { tower->setAllowTargets({kUnitLayerSky}); }, false},
        {"one of its layers", {560, 500},
         [](Unit* tower, Unit*) { tower->setAllowTargets({kUnitLayerSky, kUnitLayerEarth}); }, true},
        {"any layer", {560, 500}, [](Unit* tower, Unit*) { tower->setAllowTargets({kUnitLayerAny}); }, true},
    };
    for (const auto& c : cases) {
        // Both units are made anew for each row, so a type, radius or layer list set by one row
        // cannot leak into the next.
        Unit* tower = keep(Unit::create("ini/units/combat", "tower.xml"));
        Unit* creep = keep(Unit::create("ini/units/combat", "creep.xml"));
        tower->setPosition(centre);
        creep->setPosition(c.position);
        // Rows without a change hold an empty std::function, and calling one would throw.
        if (c.tune) c.tune(tower, creep);
        // The row is recognised by its text, so renaming it there means renaming it here as well;
        // otherwise the creep would be tested in place of the tower.
        Unit* target = std::string(c.name) == "the shooter itself" ? tower : creep;
        EXPECT_EQ(board->checkAvailableTarget(target, tower), c.available) << c.name;
    }
    // A null target is an ordinary refusal, not an error.
    EXPECT_FALSE(board->checkAvailableTarget(nullptr, keep(Unit::create("ini/units/combat", "tower.xml"))));
}

// The margin is exclusive on all four sides. In a field 1000 wide, x must lie strictly between 5
// and 995, so 5 and 995 fail while 5.5 and 994 pass; with a height of 800 the same holds for y
// between 5 and 795.
TEST_F(TargetingTest, TargetsMustStayFiveUnitsInsideTheField) {
    layer.gameArea = engine::Size(1000, 800);
    const struct {
        engine::Vec2 position;
        bool inside;
    } cases[] = {{{5, 400}, false},  {{5.5f, 400}, true}, {{995, 400}, false}, {{994, 400}, true},
                 {{500, 5}, false},  {{500, 6}, true},    {{500, 795}, false}, {{500, 794.5f}, true}};
    Unit* creep = keep(Unit::create("ini/units/combat", "creep.xml"));
    for (const auto& c : cases) {
        creep->setPosition(c.position);
        EXPECT_EQ(board->checkTargetByArea(creep), c.inside) << toStr(c.position);
    }
    layer.gameArea = engine::Size();
    creep->setPosition({500, 400});
    EXPECT_FALSE(board->checkTargetByArea(creep));  // a layer without a size allows nothing
}

// The creep stands 20 units away, well within the radius of 100, so the refusal can come only from
// the overridden checkTargetByRadius. It shows that the board asks the shooter and respects its
// answer.
TEST_F(TargetingTest, TheShootersOwnCheckCanRefuse) {
    IntrusivePtr<PickyTower> picky = make_intrusive<PickyTower>("ini/units/combat", "tower.xml");
    ASSERT_TRUE(picky);
    keep(picky);
    picky->setPosition({500, 500});
    Unit* creep = keep(Unit::create("ini/units/combat", "creep.xml"));
    creep->setPosition({520, 500});
    EXPECT_FALSE(board->checkAvailableTarget(creep, picky.get()));
}

TEST_F(TargetingTest, TargetsAreStickyAndNewOnesComeInBoardOrder) {
    Unit* tower = place("tower", {500, 500});
    // With room for two targets and three creeps to come, one creep has to be left out.
    tower->setProperty("maxtargets", "2");
    Unit* far = place("creep", {590, 500});
    Unit* near = place("creep", {560, 500});
    board->refreshTargetsForTowers();
    EXPECT_EQ(targetsOf(tower), (std::vector<Unit*>{far, near}));
    // The captured target is the first of the list: the creep placed first, although the other one
    // is closer.
    EXPECT_EQ(tower->getCapturedTarget(), far);

    Unit* closest = place("creep", {505, 500});
    board->refreshTargetsForTowers();
    EXPECT_EQ(targetsOf(tower), (std::vector<Unit*>{far, near}));  // a closer enemy does not push in

    // At 200 units the first creep is out of range and loses its place. The one that stays moves
    // to the front, and the free place goes to the creep that was waiting.
    far->setPosition({700, 500});
    board->refreshTargetsForTowers();
    EXPECT_EQ(targetsOf(tower), (std::vector<Unit*>{near, closest}));

    // A death frees a place just as leaving the range does. The returning creep is added behind
    // the target already held, although it was placed on the board before it.
    near->setCurrentHealth(0);
    far->setPosition({590, 500});
    board->refreshTargetsForTowers();
    EXPECT_EQ(targetsOf(tower), (std::vector<Unit*>{closest, far}));
}

// Both refusals are tested with an enemy in range, so an empty list cannot come from having nobody
// to aim at. The creep even gets room for three targets, which shows that its type alone rules it
// out.
TEST_F(TargetingTest, CreepsAndUnarmedUnitsNeverGetTargets) {
    Unit* unarmed = place("tower", {500, 500});
    unarmed->setProperty("maxtargets", "0");
    Unit* creep = place("creep", {520, 500});
    creep->setProperty("maxtargets", "3");
    Unit* other = place("creep", {540, 500});
    other->setType(kUnitTypeDesant);  // an enemy of the creep in its range
    board->refreshTargetsForTowers();
    EXPECT_TRUE(unarmed->getTargets().empty());
    EXPECT_TRUE(creep->getTargets().empty());
}

TEST_F(TargetingTest, TheListIsHandedOverEveryFrame) {
    Unit* tower = place("tower", {500, 500});
    Unit* creep = place("creep", {520, 500});
    board->refreshTargetsForTowers();
    EXPECT_EQ(tower->getCapturedTarget(), creep);
    tower->update(0.1f);  // seetarget: the tower fires
    EXPECT_EQ(creep->getCurrentHealth(), 90);
    // At 300 units the creep is out of range. The refresh must replace the old list with an empty
    // one, or the tower would go on firing at a creep it can no longer reach.
    creep->setPosition({800, 500});
    board->refreshTargetsForTowers();
    EXPECT_EQ(tower->getCapturedTarget(), nullptr);
    // Twenty frames of 0.1 s make two seconds, enough for the tower to recharge. The creep's
    // health staying at 90 shows that no second shot was fired.
    for (int frame = 0; frame < 20; ++frame) tower->update(0.1f);
    EXPECT_EQ(tower->getStateId(), MachineUnit::kStateSleep);  // charged again, and nothing to aim at
    EXPECT_EQ(creep->getCurrentHealth(), 90);
}

// The sector reaches the given angle to either side of the facing, edges included, and compares
// plain differences. Facing 350 with an angle of 30, a bearing of 320 differs by 30 and is inside,
// while 319 differs by 31 and is outside. A bearing of 10 differs by 340, so it is outside too.
TEST_F(TargetingTest, SectorsDoNotWrapAroundAtZero) {
    Unit* tower = keep(Unit::create("ini/units/combat", "tower.xml"));
    Unit* creep = keep(Unit::create("ini/units/combat", "creep.xml"));
    tower->setPosition({500, 500});
    tower->setDamageBySectorAngle(30);
    const struct {
        unsigned facing;
        float bearing;
        bool inside;
    } cases[] = {{350, 10, false}, {350, 340, true}, {350, 320, true}, {350, 319, false}, {10, 350, false},
                 {0, 30, true},    {0, 31, false}};
    for (const auto& c : cases) {
        face(tower, c.facing);
        // At 50 units the creep is within the tower's radius on any bearing, even with the
        // vertical weight (50 x 1.5 = 75), so the angle alone decides.
        creep->setPosition(at(tower->getPosition(), c.bearing, 50));
        EXPECT_EQ(board->checkTargetBySector(creep, tower), c.inside) << c.facing << " " << c.bearing;
    }
}

// Each unit around the tower stands for one reason to be hit or spared: its bearing, its distance,
// its side, or armour that weakens the blow.
TEST_F(TargetingTest, SectorDamageHitsEveryEnemyInItsSectorAndScoresKills) {
    Unit* tower = place("tower", {500, 500});
    tower->setDamageBySector(true);
    tower->setDamageBySectorAngle(30);
    face(tower, 350);
    Unit* inSector = place("creep", at({500, 500}, 340, 50));
    Unit* outOfSector = place("creep", at({500, 500}, 10, 50));
    Unit* outOfRange = place("creep", at({500, 500}, 350, 150));
    Unit* friendTower = place("tower", at({500, 500}, 350, 40));
    Unit* weak = place("creep", at({500, 500}, 355, 60));
    weak->setCurrentHealth(5);
    // Armour of 20 takes a fifth off the hit of 10, leaving 8. That is still more than the 5
    // health left, so this creep dies.
    effect(weak).positive.armor = 20;
    board->applyDamageBySector(tower);
    EXPECT_EQ(inSector->getCurrentHealth(), 90);
    EXPECT_EQ(outOfSector->getCurrentHealth(), 100);
    EXPECT_EQ(outOfRange->getCurrentHealth(), 100);
    EXPECT_EQ(friendTower->getCurrentHealth(), 100);
    // Health is not held at 0: the overkill stays visible as -3.
    EXPECT_EQ(weak->getCurrentHealth(), 5 - 8);
    EXPECT_EQ(tower->getFrags(), 2u);  // once as the credited unit, once by the area kill
    EXPECT_FLOAT_EQ(board->getLevelScores(), (100 + 20) / 2.0f);
    // One effect for each creep that was hit; the spared units get none.
    EXPECT_EQ(layer.effects, (std::vector<std::string>{"tower>target spark", "tower>target spark"}));
}

// The tower faces 0 and the creep stands at 180, directly behind it. With the flag off the facing
// is ignored and being in range is enough.
TEST_F(TargetingTest, WithoutTheSectorFlagTheWholeEllipseCounts) {
    Unit* tower = place("tower", {500, 500});
    face(tower, 0);
    Unit* behind = place("creep", at({500, 500}, 180, 50));
    board->applyDamageBySector(tower);
    EXPECT_EQ(behind->getCurrentHealth(), 90);
}

TEST_F(TargetingTest, AreaDamageEventBlastsWithItsOwnRadiusAndTypeAndRestoresTheUnits) {
    bookBattleTypes();
    IntrusivePtr<EventBase> event = EventBase::create("areadamage");
    ASSERT_TRUE(event);
    event->setParam("radius", "50");
    // Neither value was set above, so these are the event's own defaults: a full circle, and
    // acting as a tower.
    EXPECT_EQ(strToFloat(event->getParam("sector")), 360);
    EXPECT_EQ(event->getParam("asunittype"), "tower");
    Unit* mine = place("creep", {500, 500});  // a creep that blasts as if it were a tower
    // This is the damage of the blast: the creep 40 units away falls from 100 to 70, while the one
    // at 60 lies outside the radius of 50.
    effect(mine).positive.damage = 30;
    Unit* nearby = place("creep", {540, 500});
    Unit* away = place("creep", {560, 500});
    event->execute(mine);
    EXPECT_EQ(nearby->getCurrentHealth(), 70);
    EXPECT_EQ(away->getCurrentHealth(), 100);
    // The unit at the centre is not hurt by its own blast. Its radius, sector angle and type must
    // be back to their former values, since it lives on as a creep afterwards.
    EXPECT_EQ(mine->getCurrentHealth(), 100);
    EXPECT_EQ(mine->getRadius(), 0);
    EXPECT_EQ(mine->getDamageBySectorAngle(), 0);
    EXPECT_EQ(mine->getType(), kUnitTypeCreep);
}

// No rule about sides or types applies here: the tower at the centre is listed along with the
// creep. With radius 60, an offset of 30 up weighs 45 and is in, while 45 weighs 67.5 and is out.
// The list follows the order in which the units were placed.
TEST_F(TargetingTest, GetTargetsByRadiusAppendsEveryUnitInTheEllipse) {
    Unit* centre = place("tower", {500, 500});
    Unit* inside = place("creep", {500, 530});
    place("creep", {500, 545});
    std::vector<IntrusivePtr<Unit>> list;
    board->getTargetsByRadius(list, {500, 500}, 60);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].get(), centre);
    EXPECT_EQ(list[1].get(), inside);
}

}  // namespace
