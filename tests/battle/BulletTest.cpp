/*
 * Fires bullets at units on a board and checks when they arrive, where they aim, whom they hurt
 * and what they leave behind. Most tests place a shooter and a target, add a bullet with fire()
 * and then update that bullet alone, so its flight depends on nothing but the fixed frame length.
 * The later tests let towers shoot by themselves and read the outcome from the board's units and
 * from the calls the layer recorded. Board and layer are shared within one test, and the
 * table-driven tests keep adding units to them, so each round checks the units it has just placed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CombatTestSupport.h"
#include "battle/Bullet.h"
#include "battle/WaveInfo.h"
#include "framework/values/Geometry.h"
#include "framework/values/RandomUtils.h"

namespace {

constexpr float kFrame = 0.125f;  // exact in binary, so arrival frames are exact

class BulletTest : public CombatFixture {
protected:
    // The returned pointer owns nothing: the board holds the bullet once it is added, so a caller
    // that outlives the bullet's stay on the board needs a reference of its own. A bullet that
    // cannot be created fails the test and gives nullptr.
    Bullet* fire(const std::string& name, Unit* shooter, Unit* target, const engine::Vec2& start) {
        IntrusivePtr<Bullet> bullet = Bullet::create("ini/units/combat/" + name + ".xml", shooter, target, 0, start);
        EXPECT_TRUE(bullet) << name;
        if (!bullet) return nullptr;
        board->addUnit(bullet);
        return bullet.get();
    }
    // Frames until the bullet enters its death state, or -1 after 100.
    static int framesToArrive(Bullet* bullet) {
        // Counting starts at 1 because the bullet is updated before its state is read; at 0.125 s
        // a frame, a result of 8 means one second of flight. The limit turns a bullet that never
        // arrives into a failed expectation instead of an endless loop.
        for (int frame = 1; frame <= 100; ++frame) {
            bullet->update(kFrame);
            if (bullet->getStateId() == MachineUnit::kStateDeath) return frame;
        }
        return -1;
    }
    // Towers, creeps and bullets share one list, so bullets are told apart by their dynamic type;
    // the cast gives null for the others.
    size_t bulletsOnBoard() const {
        const auto& units = board->getUnits();
        return static_cast<size_t>(
            std::count_if(units.begin(), units.end(), [](const auto& unit) { return dynamic_cast<Bullet*>(unit.get()); }));
    }
    size_t callsStartingWith(const std::string& prefix) const {
        // rfind with start position 0 can match at the front only, so this is a prefix test that
        // does not scan the rest of the text. A shorter prefix counts more: "removeObject" takes
        // in the removals of every unit, "removeObject dart" those of darts.
        return static_cast<size_t>(std::count_if(layer.calls.begin(), layer.calls.end(),
                                                 [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
    }
};

TEST_F(BulletTest, LineAndArcArriveAtTheirOwnTimes) {
    const struct {
        const char* file;
        int frames;
    } cases[] = {
        {"arrow", 15},  // 179 units at 12.5 a frame: within its radius of 5 after 14 steps, dies in the next
        {"shell", 8},   // one second of arc
        {"dart", 8},    // 25 a frame: within reach after 7 steps
    };
    for (const auto& c : cases) {
        Unit* tower = place("tower", {100, 100});
        Unit* creep = place("creep", {100, 300});
        // A zero chest offset puts the aim exactly on the creep, 300 - 121 = 179 units from the
        // start. An offset would change that distance and with it the arrival frames in the table.
        creep->getParamCollection()["chest"] = "0x0";
        Bullet* bullet = fire(c.file, tower, creep, {100, 121});
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(framesToArrive(bullet), c.frames) << c.file;
        // The creep is new in each round, so one hit of 10 takes it from 100 to 90 and damage does
        // not add up over the cases.
        EXPECT_EQ(creep->getCurrentHealth(), 90) << c.file;
    }
}

TEST_F(BulletTest, AnArcIsItsHeightAboveTheLineAtHalfTimeAndFacesItsMotion) {
    Unit* tower = place("tower", {0, 100});
    Unit* creep = place("creep", {200, 100});
    Bullet* shell = fire("shell", tower, creep, {0, 100});
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->getParabolicHeight(), Bullet::kDefaultParabolicHeight);
    // Holds the position before the latest step. After four frames the difference to the current
    // position is the last step alone, which is what the rotation has to follow.
    engine::Vec2 before = shell->getPosition();
    for (int frame = 0; frame < 4; ++frame) {
        before = shell->getPosition();
        shell->update(kFrame);
    }
    // Four frames are 0.5 s, half of the one-second flight: x is midway between 0 and 200, and y
    // is the line's 100 plus an arc height of 200.
    EXPECT_FLOAT_EQ(shell->getPosition().x, 100);
    EXPECT_FLOAT_EQ(shell->getPosition().y, 300);
    EXPECT_FLOAT_EQ(shell->getRotation(), getDirectionByVector(shell->getPosition() - before));
    // Drawing order is the negated y, so a bullet high up in its arc is drawn behind units lower
    // on the screen.
    EXPECT_EQ(shell->getLocalZOrder(), -300);
}

TEST_F(BulletTest, WithoutADurationAnArcLastsAboutASecond) {
    // The duration is drawn at random when the file gives none, hence many shots against a range.
    // The lower bound may be reached, the upper one may not.
    for (int shot = 0; shot < 20; ++shot) {
        // The bullet is constructed directly and stays off the board; keep() holds its shooter and
        // target until TearDown clears them.
        IntrusivePtr<Bullet> bullet = make_intrusive<Bullet>("ini/units/combat/arrow.xml", keep(Unit::create("ini/units/combat", "tower.xml")),
                                                            keep(Unit::create("ini/units/combat", "creep.xml")), 0,
                                                            engine::Vec2());
        ASSERT_TRUE(bullet);
        EXPECT_GE(bullet->getParabolicDuration(), 0.6f);
        EXPECT_LT(bullet->getParabolicDuration(), 1.4f);
    }
}

TEST_F(BulletTest, ALineBulletFacesItsTargetAndOnlyASteeringOneFollowsIt) {
    const struct {
        const char* file;
        bool follows;
    } cases[] = {{"arrow", false}, {"dart", true}};
    for (const auto& c : cases) {
        Unit* tower = place("tower", {100, 100});
        Unit* creep = place("creep", {300, 100});
        creep->getParamCollection()["chest"] = "0x0";
        Bullet* bullet = fire(c.file, tower, creep, {100, 100});
        bullet->update(kFrame);
        EXPECT_FLOAT_EQ(bullet->getRotation(), getDirectionByVector(creep->getPosition() - bullet->getPosition()));
        // The target moves between two updates, so the second one shows the difference: the dart
        // takes (300, 200) as its new target point, while the arrow keeps the (300, 100) it
        // started with.
        creep->setPosition({300, 200});
        bullet->update(kFrame);
        EXPECT_EQ(bullet->getTargetPoint(), c.follows ? engine::Vec2(300, 200) : engine::Vec2(300, 100)) << c.file;
    }
}

TEST_F(BulletTest, AimOffsetComesFromTheBodyPartAndTheRandomSpread) {
    // The bounds are the chest offset plus or minus half the spread on each axis. For chest 4x6
    // and spread 2x2 that is 4 ± 1 and 6 ± 1, so (3, 5) to (5, 7). Text in another form than AxB
    // counts as zero, for the chest as for the spread.
    const struct {
        const char* chest;
        const char* spread;
        engine::Vec2 low, high;
    } cases[] = {
        {"4x6", "", {4, 6}, {4, 6}},
        {"10 20", "", {0, 0}, {0, 0}},  // points are written AxB
        {"0x0", "10 20", {0, 0}, {0, 0}},
        {"0x0", "10x20", {-5, -10}, {5, 10}},
        {"4x6", "2x2", {3, 5}, {5, 7}},
    };
    for (const auto& c : cases) {
        Unit* tower = place("tower", {100, 100});
        Unit* creep = place("creep", {300, 100});
        creep->getParamCollection()["chest"] = c.chest;
        // An empty spread leaves the parameter as the creep's file has it instead of overwriting
        // it with empty text.
        if (*c.spread) creep->getParamCollection()["random_bullet"] = c.spread;
        Bullet* dart = fire("dart", tower, creep, {100, 100});
        const engine::Vec2 offset = dart->getAimOffset();
        EXPECT_GE(offset.x, c.low.x) << c.chest << " " << c.spread;
        EXPECT_LE(offset.x, c.high.x) << c.chest << " " << c.spread;
        EXPECT_GE(offset.y, c.low.y) << c.chest << " " << c.spread;
        EXPECT_LE(offset.y, c.high.y) << c.chest << " " << c.spread;
        EXPECT_EQ(dart->getTargetPoint(), creep->getPosition() + offset);
    }
}

TEST_F(BulletTest, AStuckBulletMovesIntoItsTargetKeepingItsPlaceOnScreen) {
    Unit* tower = place("tower", {100, 100});
    Unit* creep = place("creep", {300, 100});
    // With a scaled creep, positions inside it differ from positions on the board. A dart that
    // merely kept its numbers on changing parent would jump on screen.
    creep->setScale(2);
    Bullet* dart = fire("dart", tower, creep, {100, 100});
    // The dart leaves the board during its own update, which drops the board's reference; this one
    // keeps it alive for the checks below.
    const IntrusivePtr<Bullet> held(dart);
    int frames = 0;
    engine::Vec2 onScreen;
    while (dart->getParent() == nullptr && frames++ < 100) {
        // Read before each update, because the update that sticks the dart makes its position
        // relative to the holder. The comparison below works since that update does not move the
        // dart any further on screen.
        onScreen = dart->getPosition();
        dart->update(kFrame);
    }
    engine::Node* holder = creep->getChildByName("bullet_node");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(dart->getParent(), holder);
    const engine::Vec2 now = holder->convertToWorldSpace(dart->getPosition());
    EXPECT_NEAR(now.x, onScreen.x, 1e-3);
    EXPECT_NEAR(now.y, onScreen.y, 1e-3);
    EXPECT_EQ(dart->getLocalZOrder(), -10);
    EXPECT_EQ(creep->getCurrentHealth(), 90);
    EXPECT_EQ(dart->getType(), kUnitTypeTower);  // the shooter's type
    EXPECT_EQ(dart->getShooter(), nullptr);
    EXPECT_EQ(dart->getTarget(), nullptr);
    EXPECT_EQ(bulletsOnBoard(), 0u);
    EXPECT_EQ(callsStartingWith("removeObject dart"), 1u);
}

TEST_F(BulletTest, KillsByBulletsAreTheShootersAndDeadTargetsCreditNone) {
    // Each hit takes 10. Health 10 falls to 0 and is credited, 50 survives at 40, and 0 was dead
    // before the hit: it still drops to -10 but earns nothing.
    const struct {
        float health;
        unsigned frags;
    } cases[] = {{10, 2}, {50, 0}, {0, 0}};
    for (const auto& c : cases) {
        Unit* tower = place("tower", {100, 100});
        Unit* creep = place("creep", {100, 150});
        creep->setCurrentHealth(c.health);
        Bullet* arrow = fire("arrow", tower, creep, {100, 100});
        framesToArrive(arrow);
        EXPECT_EQ(creep->getCurrentHealth(), c.health - 10);
        EXPECT_EQ(tower->getFrags(), c.frags) << c.health;
    }
}

TEST_F(BulletTest, ABulletThatMissesHitsNothingAndLetsGo) {
    Unit* tower = place("tower", {100, 100});
    Unit* creep = place("creep", {100, 150});
    Bullet* arrow = fire("arrow", tower, creep, {100, 100});
    // One step with the target in place settles the aim at (100, 150). The arrow then flies on to
    // that point although the creep has gone.
    arrow->update(kFrame);
    creep->setPosition({400, 400});
    EXPECT_GT(framesToArrive(arrow), 0);
    EXPECT_EQ(creep->getCurrentHealth(), 100);
    EXPECT_EQ(arrow->getTarget(), nullptr);
    EXPECT_EQ(arrow->getCurrentHealth(), 1);  // the unit's own death behaviour does not run
}

TEST_F(BulletTest, ASectorBulletBurstsOverTheShootersSector) {
    Unit* tower = place("tower", {100, 100});
    tower->setDamageBySector(true);
    // A full circle takes the direction the tower faces out of the result, leaving distance from
    // the burst as the deciding factor.
    tower->setDamageBySectorAngle(360);
    Unit* creep = place("creep", {100, 150});
    // Stands 3 units from the point the arrow is aimed at, close enough for the burst without
    // being the target.
    Unit* neighbour = place("creep", {103, 150});
    Unit* far = place("creep", {400, 400});
    Bullet* arrow = fire("arrow", tower, creep, {100, 100});
    arrow->update(kFrame);
    creep->setPosition({400, 400});  // the burst does not need the target in reach
    framesToArrive(arrow);
    EXPECT_EQ(neighbour->getCurrentHealth(), 90);
    EXPECT_EQ(creep->getCurrentHealth(), 100);  // it walked out of the burst
    EXPECT_EQ(far->getCurrentHealth(), 100);
}

TEST_F(BulletTest, ShotsFireBulletsFromTheMuzzleOfTheCurrentAngle) {
    Unit* archer = place("archer", {100, 100});
    Unit* creep = place("creep", {150, 100});
    // Targets have to be assigned after both units are on the board and before the archer's
    // update, which then fires at once.
    board->refreshTargetsForTowers();
    archer->update(kFrame);
    ASSERT_EQ(bulletsOnBoard(), 1u);
    // The bullet is the newest unit, so it is at the back of the list.
    auto* arrow = dynamic_cast<Bullet*>(board->getUnits().back().get());
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getShooter(), archer);
    EXPECT_EQ(arrow->getTarget(), creep);
    // The muzzle lies 20 above the archer's own position; the drawing order of -120 below follows
    // from this y.
    EXPECT_EQ(arrow->getPosition(), engine::Vec2(100, 120));
    EXPECT_EQ(arrow->getRotation(), 30);
    EXPECT_EQ(arrow->getType(), kUnitTypeTower);
    EXPECT_EQ(arrow->getLevel(), 2u);
    EXPECT_EQ(arrow->getLocalZOrder(), -120);
    EXPECT_EQ(callsStartingWith("addObject arrow"), 1u);
}

TEST_F(BulletTest, AShotWhoseBulletCannotBeLoadedIsLost) {
    Unit* archer = place("archer", {100, 100});
    archer->setProperty("bullet", "ini/units/combat/nothing.xml");
    Unit* creep = place("creep", {150, 100});
    board->refreshTargetsForTowers();
    archer->update(kFrame);
    // Just the archer and the creep: the failed load adds no empty entry to the board.
    EXPECT_EQ(board->getUnits().size(), 2u);
    EXPECT_EQ(creep->getCurrentHealth(), 100);
}

TEST_F(BulletTest, ALongBattleLeavesNoSpentBulletsOnTheBoard) {
    const struct {
        const char* bullet;
        engine::Vec2 position;
    } towers[] = {{"arrow", {100, 100}}, {"shell", {300, 100}}, {"dart", {500, 100}}};
    for (const auto& t : towers) {
        Unit* tower = place("tower", t.position);
        tower->setProperty("bullet", std::string("ini/units/combat/") + t.bullet + ".xml");
        Unit* creep = place("creep", t.position + engine::Vec2(0, 50));
        // Enough health to outlast ten seconds of fire, so a recorded death could come from a
        // bullet alone.
        creep->setProperty("health", "1000000");
    }
    board->onStartWave(WaveInfo());
    for (int frame = 0; frame < 600; ++frame) board->update(1.0f / 60);
    const size_t fired = callsStartingWith("addObject arrow") + callsStartingWith("addObject shell") +
                         callsStartingWith("addObject dart");
    EXPECT_GE(fired, 20u);
    EXPECT_LE(bulletsOnBoard(), 3u);
    // Each bullet fired has either been removed once or is still flying. Both a leak and a double
    // removal would upset this balance.
    EXPECT_EQ(callsStartingWith("removeObject"), fired - bulletsOnBoard());
    EXPECT_EQ(callsStartingWith("onDeathUnit"), 0u);  // a spent bullet is no kill
}

// Frames of a battle with arrows and arcs spread at random; each frame gives the sum of the
// creeps' health and of the units' positions.
std::vector<float> playSpreadBattle(GameBoard& board, std::vector<Unit*>& creeps) {
    board.onStartWave(WaveInfo());
    std::vector<float> frames;
    for (int frame = 0; frame < 240; ++frame) {
        board.update(1.0f / 60);
        float sum = 0;
        for (Unit* creep : creeps) sum += creep->getCurrentHealth();
        // The units include bullets in flight, so a different random spread changes the sum even
        // in frames where no health is lost.
        for (const auto& unit : board.getUnits()) sum += unit->getPositionX() + unit->getPositionY();
        frames.push_back(sum);
    }
    return frames;
}

TEST_F(BulletTest, TheSameSeedGivesTheSameBattle) {
    std::vector<float> runs[2];
    for (auto& run : runs) {
        // Seeding comes before the units are made, so random draws during their creation repeat as
        // well.
        seedRandom(7);
        // Walks a copy of the list, since clearing a unit can take it off the board during the
        // loop.
        for (const auto& unit : std::vector<IntrusivePtr<Unit>>(board->getUnits())) unit->clear();
        // Destroys the old board first; assigning the new one directly would construct it while
        // the old one still existed.
        board.reset();
        board = std::make_unique<GameBoard>(layer);
        std::vector<Unit*> creeps;
        for (const char* bullet : {"arrow", "shell"}) {
            Unit* tower = place("tower", {100, 100});
            tower->setProperty("bullet", std::string("ini/units/combat/") + bullet + ".xml");
            Unit* creep = place("creep", {100, 180});
            creep->setProperty("health", "1000000");
            creep->getParamCollection()["random_bullet"] = "30x30";
            creeps.push_back(creep);
        }
        run = playSpreadBattle(*board, creeps);
    }
    // Compared without tolerance: equal seeds must give the same operations in the same order, and
    // a small drift would already mean a lost repeat.
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
