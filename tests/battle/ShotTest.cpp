/*
 * Places towers and creeps on the fixture's board and checks what a shot does: events, damage,
 * kill credit and comic effects. on_shoot works on targets that refreshTargetsForTowers assigned
 * beforehand, while applyDamageToTarget is handed a creep directly and needs no such step. The
 * creeps start with 100 health and the tower deals 10 a hit unless a test changes it.
 */
#include <gtest/gtest.h>

#include "CombatTestSupport.h"

namespace {

class ShotTest : public CombatFixture {};

TEST_F(ShotTest, AShotRunsItsEventsAndHitsEveryTargetAtOnce) {
    Unit* tower = place("tower", {500, 500});
    tower->setProperty("maxtargets", "2");
    Unit* first = place("creep", {520, 500});
    Unit* second = place("creep", {540, 500});
    board->refreshTargetsForTowers();
    tower->on_shoot(0);
    EXPECT_EQ(recorded(), (std::vector<std::string>{"on_shoot", "on_shoot0", "on_shoot0_byangle-1", "on_shoot_byangle-1"}));
    EXPECT_EQ(first->getCurrentHealth(), 90);
    EXPECT_EQ(second->getCurrentHealth(), 90);
    EXPECT_EQ(first->getCreditedUnit(), tower);
    EXPECT_EQ(layer.effects, (std::vector<std::string>{"tower>target spark", "tower>target spark"}));
}

TEST_F(ShotTest, ABulletDoesNotShoot) {
    Unit* tower = place("tower", {500, 500});
    Unit* creep = place("creep", {520, 500});
    board->refreshTargetsForTowers();
    // The type changes after the targets are assigned, so what stops the shot is the type, not a
    // lack of targets.
    tower->setType(kUnitTypeBullet);
    tower->on_shoot(0);
    EXPECT_TRUE(recorded().empty());
    EXPECT_EQ(creep->getCurrentHealth(), 100);
}

TEST_F(ShotTest, AKillByADirectHitCountsTwice) {
    const struct {
        float health;
        // A hit deals 10: health 10 dies and counts 2, health 11 is left with 1, and health 0 was
        // dead before the hit, so neither of those counts.
        unsigned frags;
    } cases[] = {{10, 2}, {11, 0}, {0, 0}};
    for (const auto& c : cases) {
        Unit* tower = place("tower", {500, 500});
        Unit* creep = place("creep", {520, 500});
        creep->setCurrentHealth(c.health);
        tower->applyDamageToTarget(creep);
        EXPECT_EQ(tower->getFrags(), c.frags) << c.health;
    }
}

TEST_F(ShotTest, ASectorShooterHitsItsWholeAreaInsteadOfTheTarget) {
    Unit* tower = place("tower", {500, 500});
    tower->setDamageBySector(true);
    // 360 makes the sector a full circle, so the creep 20 units away is hit though the tower aims
    // at one 300 units away.
    tower->setDamageBySectorAngle(360);
    Unit* aimed = place("creep", {800, 500});  // out of range: not hit
    Unit* inRange = place("creep", {520, 500});
    tower->applyDamageToTarget(aimed);
    EXPECT_EQ(aimed->getCurrentHealth(), 100);
    EXPECT_EQ(inRange->getCurrentHealth(), 90);
}

TEST_F(ShotTest, ComicBoomsShowOnAboutHalfTheHits) {
    Unit* tower = place("tower", {500, 500});
    tower->getEffect()->positive.damage = 1;
    Unit* creep = place("creep", {520, 510});
    creep->setProperty("comic_boom", "40");  // always set
    ASSERT_TRUE(creep->isComicBoom());
    const size_t before = layer.calls.size();
    const int hits = 200;
    for (int hit = 0; hit < hits; ++hit) creep->applyDamage(tower, 1);
    // A boom appears either as a child of the creep or as an object on the layer, so both are
    // counted.
    int onCreep = 0;
    for (engine::Node* child : creep->getChildren()) {
        if (child->getName() != "comic_fuck") continue;
        ++onCreep;
        EXPECT_EQ(child->getLocalZOrder(), 9999);
    }
    const std::vector<std::string> added(layer.calls.begin() + static_cast<long>(before), layer.calls.end());
    for (const std::string& call : added) {
        EXPECT_TRUE(call == "addObject comic_bang" || call == "addObject comic_boom" || call == "addObject comic_crunch")
            << call;
    }
    const int shown = onCreep + static_cast<int>(added.size());
    // At a chance of one half, 200 hits give about 100 with a standard deviation of about 7, so
    // the allowed 71 to 129 leaves over four deviations of room.
    EXPECT_GT(shown, hits / 2 - 30);
    EXPECT_LT(shown, hits / 2 + 30);
    EXPECT_GT(onCreep, 0);
    // A hit that deals nothing shows nothing.
    tower->getEffect()->positive.damage = 0;
    const size_t calls = layer.calls.size();
    for (int hit = 0; hit < 20; ++hit) creep->applyDamage(tower, 1);
    EXPECT_EQ(layer.calls.size(), calls);
}

}  // namespace
