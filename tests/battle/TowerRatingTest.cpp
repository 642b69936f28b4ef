#include <gtest/gtest.h>

#include "UnitTestSupport.h"
#include "battle/TowerRating.h"

namespace {

using TowerRatingTest = UnitFixture;

TEST_F(TowerRatingTest, DamagePerSecondAfterArmourResistancesAndLayers) {
    const struct {
        const char* tower;
        const char* creep;
        float perSecond;
    } cases[] = {
        {"rating_bolt", "rating_walker", 40},    // 20 every 0.5 s
        {"rating_bolt", "rating_armoured", 20},  // armour takes half of each hit
        {"rating_bolt", "rating_flyer", 40},
        {"rating_shock", "rating_walker", 50},   // (10 + 20 x 2 s) every 0.75 + 0.25 s
        {"rating_shock", "rating_armoured", 25},  // half the hit, the shock halved by the resistance
        {"rating_shell", "rating_walker", 20},
        {"rating_shell", "rating_flyer", 0},      // a ground-only tower under a flyer
        {"rating_none", "rating_walker", 0},      // no such tower
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(TowerRating::shared().damagePerSecond(c.tower, 1, c.creep), c.perSecond) << c.tower << " on " << c.creep;
}

TEST_F(TowerRatingTest, CreepAndTowerRecordsFromTheirFiles) {
    const TowerRating::Creep& armoured = TowerRating::shared().creep("rating_armoured");
    EXPECT_EQ(armoured.health, 200);
    EXPECT_EQ(armoured.velocity, 30);
    EXPECT_EQ(armoured.lifeCost, 2);
    EXPECT_FALSE(armoured.flies);
    EXPECT_TRUE(TowerRating::shared().creep("rating_flyer").flies);
    const TowerRating::Tower& shell = TowerRating::shared().tower("rating_shell", 1);
    EXPECT_EQ(shell.radius, 200);
    EXPECT_EQ(shell.burstRadius, 40);
    EXPECT_FLOAT_EQ(shell.burstShortfall, 40 - 450.0f / 120);
    EXPECT_EQ(shell.muzzle, engine::Vec2(0, 48));
    EXPECT_EQ(TowerRating::shared().tower("rating_lob", 1).burstShortfall, 0);
    const TowerRating::Tower& landing = TowerRating::shared().tower("rating_landing", 1);
    EXPECT_EQ(landing.burstRadius, 40);  // the area damage of its death
    EXPECT_FLOAT_EQ(landing.burstShortfall, 8 - 450.0f / 120);
    EXPECT_EQ(TowerRating::shared().tower("rating_lob", 1).flightTime, 1);  // no flight time of its own
    EXPECT_EQ(shell.flightTime, 0);
    EXPECT_EQ(TowerRating::shared().tower("rating_missing", 1).radius, 0);
    EXPECT_EQ(TowerRating::shared().creep("rating_missing").health, 0);
}

// A straight shell bursts short of its aim: fired across, its burst still reaches the creep;
// fired down onto a creep below (the ellipse is flatter than it is wide), the burst falls above
// it. A lobbed shell, or a straight one that lands on its aim and bursts by the area damage of its
// death, bursts on the creep whatever the angle.
TEST_F(TowerRatingTest, WhereAShellBurstsDecidesWhetherItHits) {
    TowerRating& rating = TowerRating::shared();
    const engine::Vec2 tower(0, 0);
    const struct {
        const char* kind;
        engine::Vec2 creep;
        bool hits;
    } cases[] = {
        {"rating_shell", {150, 48}, true},    // level with the muzzle
        {"rating_shell", {20, -150}, false},  // straight below
        {"rating_shell", {10, 70}, true},     // within the burst of the muzzle itself
        {"rating_lob", {20, -150}, true},
        {"rating_landing", {20, -150}, true},
        {"rating_bolt", {20, -150}, true},    // no burst: every shot that reaches hits
    };
    for (const auto& c : cases)
        EXPECT_EQ(TowerRating::burstHits(rating.tower(c.kind, 1), tower, c.creep), c.hits)
            << c.kind << " at " << c.creep.x << "," << c.creep.y;
}

// A lobbed shell lands where the creep stood when it was fired, a second before: the creep walks
// on by its speed, and beyond the burst's radius the shell lands behind it. Shells flying straight
// and shots that do not burst are not thrown off by the creep's speed.
TEST_F(TowerRatingTest, FastCreepsWalkOutOfALobbedShellsBurst) {
    TowerRating& rating = TowerRating::shared();
    const struct {
        const char* kind;
        float velocity;
        float share;
    } cases[] = {
        {"rating_lob", 0, 1},
        {"rating_lob", 25, 1},      // within the burst's height (40 / 1.5) whichever way it walks
        {"rating_lob", 40.0f - 40.0f / 6, 0.5f},  // halfway between its height and its width
        {"rating_lob", 40, 0},      // out of its width
        {"rating_lob", 90, 0},
        {"rating_shell", 90, 1},
        {"rating_bolt", 90, 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(TowerRating::aimedHitShare(rating.tower(c.kind, 1), c.velocity), c.share, 1e-5f)
            << c.kind << " on a creep of speed " << c.velocity;
}

}  // namespace
