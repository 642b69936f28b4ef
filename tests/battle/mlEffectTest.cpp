/*
 * Checks the arithmetic of mlEffect, first alone and then on a unit. The positive half holds the
 * figures for hitting and resisting, the negative half what currently runs on the owner.
 * computeDamage and applyEffects are called on the target with the shooter as argument;
 * applyEffects combines the shooter's positive half with the target's resistances into the
 * target's negative half and element loads, and update counts the times down. On a unit, the same
 * step also changes tint, health and walking speed.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "UnitTestSupport.h"
#include "battle/UnitWithFadeEffects.h"
#include "battle/mlEffect.h"

namespace {

// Takes a plain function pointer, so the lambdas passed in cannot capture; figures they leave
// alone keep their defaults.
mlEffect shooterWith(void (*tune)(mlEffect::Positive&)) {
    mlEffect effect;
    tune(effect.positive);
    return effect;
}

TEST(mlEffectTest, ReadsEveryAttributeOfBothElements) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<effects>
        <negative velocityMoveRate="0.5" velocityMoveTimeLeft="2" armorLowRate="3" armorLowTimeLeft="4"
                  extendedDamageTimeLeft="5" extendedDamageRate="6"/>
        <positive damage="7" armor="8" isCanStoppedMove="yes" crit="0.25" critvalue="9" fireRate="10" iceRate="11"
                  electroRate="12" fireTime="13" iceTime="14" electroTime="15" velocityRate="0.75" velocityTime="16"
                  fireResist="17" electroResist="18" iceResist="19" moveResist="20"/></effects>)"));
    mlEffect effect;
    effect.load(doc.first_child());
    const mlEffect::Negative& n = effect.negative;
    EXPECT_EQ(n.velocityMoveRate, 0.5f);
    EXPECT_EQ(n.velocityMoveTimeLeft, 2);
    EXPECT_EQ(n.armorLowRate, 3);
    EXPECT_EQ(n.armorLowTimeLeft, 4);
    EXPECT_EQ(n.extendedDamageTimeLeft, 5);
    EXPECT_EQ(n.extendedDamageRate, 6);
    const mlEffect::Positive& p = effect.positive;
    // Each numeric attribute carries a different number, so two mixed-up attributes show. The
    // whole numbers from 7 to 20 are compared in one run, for which both arrays must keep the same
    // order.
    const float read[] = {p.damage,      p.armor,       p.critvalue,    p.fireRate,      p.iceRate,
                          p.electroRate, p.fireTime,    p.iceTime,      p.electroTime,   p.velocityTime,
                          p.fireResist,  p.electroResist, p.iceResist,  p.moveResist};
    const float written[] = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (size_t i = 0; i < std::size(read); ++i) EXPECT_EQ(read[i], written[i]) << i;
    EXPECT_TRUE(p.isCanStoppedMove);
    EXPECT_EQ(p.crit, 0.25f);
    EXPECT_EQ(p.velocityRate, 0.75f);
}

TEST(mlEffectTest, AbsentAttributesKeepTheirDefaults) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<effects><positive damage='3'/></effects>"));
    mlEffect effect;
    effect.load(doc.first_child());
    EXPECT_EQ(effect.positive.damage, 3);
    // Factors and divisors default to 1, where they change nothing.
    EXPECT_EQ(effect.positive.critvalue, 1);
    EXPECT_EQ(effect.positive.velocityRate, 1);
    EXPECT_EQ(effect.positive.fireResist, 1);
    EXPECT_EQ(effect.positive.moveResist, 1);
    EXPECT_EQ(effect.negative.velocityMoveRate, 1);
    EXPECT_FALSE(effect.positive.isCanStoppedMove);
}

TEST(mlEffectTest, HitDamageGoesThroughArmourAndCriticals) {
    // The result is the damage, less the armour in percent, times the critical value if one
    // strikes: 100 * 0.75 * 2 = 150, or 40 * 0.5 * 0.5 = 10. Chances of exactly 0 or 1 keep the
    // outcome independent of the random draw.
    const struct {
        float damage, armor, crit, critvalue, expected;
    } cases[] = {
        {100, 25, 0, 2, 75},   // no critical
        {100, 25, 1, 2, 150},  // always critical
        {100, 0, 0, 1, 100},   {100, 100, 1, 3, 0},  // full armour stops everything
        {40, 50, 1, 0.5f, 10},  // a critical value below 1 weakens
    };
    for (const auto& c : cases) {
        mlEffect shooter;
        shooter.positive.damage = c.damage;
        shooter.positive.crit = c.crit;
        shooter.positive.critvalue = c.critvalue;
        mlEffect target;
        target.positive.armor = c.armor;
        EXPECT_FLOAT_EQ(target.computeDamage(shooter), c.expected) << c.damage << " " << c.armor << " " << c.crit;
    }
}

TEST(mlEffectTest, ElementsStackDividedByTheResistances) {
    // The load is rate * time / resistance and the running rate is rate / resistance: 10 * 3 / 2 =
    // 15 and 10 / 2 = 5. Within one hit the rates of the elements add up (2 + 3 + 4 / 2 = 7), and
    // so do their times (1 + 2 + 3 = 6). A critical multiplies the running rate only, so ice keeps
    // load 4 while the rate becomes 12.
    const struct {
        const char* name;
        mlEffect shooter;
        float fireResist, iceResist, electroResist;
        float fire, ice, electro, rate, time;
    } cases[] = {
        {"fire against resist 2", shooterWith([](mlEffect::Positive& p) { p.fireRate = 10, p.fireTime = 3; }), 2, 1, 1,
         15, 0, 0, 5, 3},
        {"three elements add", shooterWith([](mlEffect::Positive& p) {
             p.fireRate = 2, p.fireTime = 1, p.iceRate = 3, p.iceTime = 2, p.electroRate = 4, p.electroTime = 3;
         }), 1, 1, 2, 2, 6, 6, 2 + 3 + 2, 6},
        {"a critical multiplies the rate", shooterWith([](mlEffect::Positive& p) {
             p.iceRate = 4, p.iceTime = 1, p.crit = 1, p.critvalue = 3;
         }), 1, 1, 1, 0, 4, 0, 12, 1},
        {"a negative rate adds no load and no damage", shooterWith([](mlEffect::Positive& p) {
             // The rate is floored at 0 but the time still counts, hence 2 seconds left with
             // nothing to deal.
             p.fireRate = -5, p.fireTime = 2;
         }), 1, 1, 1, 0, 0, 0, 0, 2},
    };
    for (const auto& c : cases) {
        mlEffect target;
        target.positive.fireResist = c.fireResist;
        target.positive.iceResist = c.iceResist;
        target.positive.electroResist = c.electroResist;
        target.applyEffects(c.shooter);
        EXPECT_FLOAT_EQ(target.getAmount(UnitEffects::kFire), c.fire) << c.name;
        EXPECT_FLOAT_EQ(target.getAmount(UnitEffects::kIce), c.ice) << c.name;
        EXPECT_FLOAT_EQ(target.getAmount(UnitEffects::kElectro), c.electro) << c.name;
        EXPECT_FLOAT_EQ(target.negative.extendedDamageRate, c.rate) << c.name;
        EXPECT_FLOAT_EQ(target.negative.extendedDamageTimeLeft, c.time) << c.name;
    }
}

TEST(mlEffectTest, AWeakerOrShorterHitNeverWeakensWhatRuns) {
    mlEffect target;
    target.applyEffects(shooterWith([](mlEffect::Positive& p) {
        p.fireRate = 10, p.fireTime = 4, p.velocityRate = 0.5f, p.velocityTime = 3;
    }));
    // Separate hits do not add their rates or times: the higher damage rate, the longer times and
    // the smaller move rate win. The loads do grow, here to 10 * 4 + 2 * 1 = 42.
    target.applyEffects(shooterWith([](mlEffect::Positive& p) {
        p.fireRate = 2, p.fireTime = 1, p.velocityRate = 0.8f, p.velocityTime = 1;
    }));
    EXPECT_FLOAT_EQ(target.negative.extendedDamageRate, 10);
    EXPECT_FLOAT_EQ(target.negative.extendedDamageTimeLeft, 4);
    EXPECT_FLOAT_EQ(target.getAmount(UnitEffects::kFire), 42);  // loads still add up
    EXPECT_FLOAT_EQ(target.negative.velocityMoveRate, 0.5f);
    EXPECT_FLOAT_EQ(target.negative.velocityMoveTimeLeft, 3);
    EXPECT_FLOAT_EQ(target.computeMoveVelocityRate(), 0.5f);
}

TEST(mlEffectTest, MoveResistanceScalesTheSlowdown) {
    // The answer is velocityRate * moveResist held within 0 to 1, so -1 stops the target, 1.5 does
    // not speed it up, and resistance 2 cancels a slowdown to half.
    const struct {
        float velocityRate, moveResist, expected;
    } cases[] = {{0.5f, 2, 1}, {0.5f, 1, 0.5f}, {0.5f, 0.5f, 0.25f}, {-1, 1, 0}, {1.5f, 1, 1}};
    for (const auto& c : cases) {
        mlEffect target;
        target.positive.moveResist = c.moveResist;
        mlEffect shooter;
        shooter.positive.velocityRate = c.velocityRate;
        shooter.positive.velocityTime = 2;
        target.applyEffects(shooter);
        EXPECT_FLOAT_EQ(target.computeMoveVelocityRate(), c.expected) << c.velocityRate << " " << c.moveResist;
    }
}

TEST(mlEffectTest, RunningEffectsDecayEachFrameAndEndNeutral) {
    mlEffect target;
    target.negative.armorLowTimeLeft = 0.5f;
    target.applyEffects(shooterWith([](mlEffect::Positive& p) {
        p.electroRate = 6, p.electroTime = 1, p.velocityRate = 0.25f, p.velocityTime = 2;
    }));
    // Times stop at 0 instead of going negative. Damage is asked for after the countdown: 6 * 0.25
    // = 1.5, then 6 * 0.5 = 3, and the frame in which the time runs out deals nothing although
    // 0.25 s were left. The electro load holds at 6 until then and drops to 0 in one go.
    const struct {
        float dt, damageLeft, slowLeft, armorLowLeft, damage, moveRate, electro;
    } frames[] = {
        {0.25f, 0.75f, 1.75f, 0.25f, 1.5f, 0.25f, 6},
        {0.5f, 0.25f, 1.25f, 0, 3, 0.25f, 6},
        {0.5f, 0, 0.75f, 0, 0, 0.25f, 0},  // damage over time ends: no damage, no load
        {1, 0, 0, 0, 0, 1, 0},             // the slowdown ends
    };
    for (const auto& f : frames) {
        target.update(f.dt);
        EXPECT_FLOAT_EQ(target.negative.extendedDamageTimeLeft, f.damageLeft);
        EXPECT_FLOAT_EQ(target.negative.velocityMoveTimeLeft, f.slowLeft);
        EXPECT_FLOAT_EQ(target.negative.armorLowTimeLeft, f.armorLowLeft);
        EXPECT_FLOAT_EQ(target.computeExtendedDamage(f.dt), f.damage);
        EXPECT_FLOAT_EQ(target.computeMoveVelocityRate(), f.moveRate);
        EXPECT_FLOAT_EQ(target.getAmount(UnitEffects::kElectro), f.electro);
    }
    // A slowdown that starts after the last one ended is not held back by it.
    target.applyEffects(shooterWith([](mlEffect::Positive& p) { p.velocityRate = 0.9f, p.velocityTime = 1; }));
    EXPECT_FLOAT_EQ(target.computeMoveVelocityRate(), 0.9f);
}

TEST(mlEffectTest, ClearEndsEverythingThatRuns) {
    mlEffect target;
    // Six values away from neutral, one per field, so a field that clear misses shows up. The move
    // rate returns to 1 because it is a factor, the others to 0.
    target.negative = {0.5f, 2, 3, 4, 5, 6};
    target.clear();
    EXPECT_EQ(target.negative.velocityMoveRate, 1);
    EXPECT_EQ(target.negative.velocityMoveTimeLeft, 0);
    EXPECT_EQ(target.negative.armorLowRate, 0);
    EXPECT_EQ(target.negative.armorLowTimeLeft, 0);
    EXPECT_EQ(target.negative.extendedDamageTimeLeft, 0);
    EXPECT_EQ(target.negative.extendedDamageRate, 0);
}

// Has its own suite name because GoogleTest does not let TEST and TEST_F share a suite, and these
// tests need the unit fixture.
class EffectOnUnitTest : public UnitFixture {};

TEST_F(EffectOnUnitTest, DamageOverTimeTintsACreepUntilItEndsAndSlowsItsWalk) {
    const IntrusivePtr<UnitWithFadeEffects> creep = UnitWithFadeEffects::create("ini/units", "creep.xml");
    ASSERT_TRUE(creep);
    ASSERT_NE(creep->getEffect(), nullptr);
    creep->getEffect()->applyEffects(shooterWith([](mlEffect::Positive& p) {
        p.fireRate = 10, p.fireTime = 1, p.velocityRate = 0.5f, p.velocityTime = 1;
    }));
    creep->update(0.25f);
    EXPECT_EQ(creep->getShownTint(), UnitEffects::kFire);
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 100 - 2.5f);
    EXPECT_FLOAT_EQ(creep->getMover().getVelocity(), 25);
    // With the frame above this makes five. The fourth uses up the effect's one second and deals
    // nothing, so three frames cost health: 3 * 10 * 0.25 = 7.5.
    for (int frame = 0; frame < 4; ++frame) creep->update(0.25f);
    EXPECT_EQ(creep->getShownTint(), -1);
    EXPECT_EQ(creep->getEffect()->getAmount(UnitEffects::kFire), 0);
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 100 - 7.5f);
    EXPECT_FLOAT_EQ(creep->getMover().getVelocity(), 50);
}

TEST_F(EffectOnUnitTest, ExtendedDamageOutsideTheStepCreditsTheLastShooter) {
    const IntrusivePtr<Unit> creep = Unit::create("ini/units", "creep.xml");
    const IntrusivePtr<Unit> tower = Unit::create("ini/units/combat", "tower.xml");
    ASSERT_TRUE(creep && tower);
    tower->getEffect()->positive.damage = 90;
    tower->getEffect()->positive.fireRate = 20;
    tower->getEffect()->positive.fireTime = 1;
    creep->applyDamage(tower.get(), 1);
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 10);
    // No shooter is passed here, so the kill goes to the one remembered from applyDamage. Each
    // call costs 20 * 0.25 = 5: the first leaves 5 health and no frag, the second reaches 0 and
    // counts one.
    creep->applyDamageExtended(0.25f);
    EXPECT_FLOAT_EQ(creep->getCurrentHealth(), 5);
    EXPECT_EQ(tower->getFrags(), 0u);
    creep->applyDamageExtended(0.25f);
    EXPECT_EQ(tower->getFrags(), 1u);
    creep->clear();
}

}  // namespace
