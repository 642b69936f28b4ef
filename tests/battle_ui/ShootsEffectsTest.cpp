/*
 * Covers the short-lived nodes that accompany a shot: bullet splash, laser, lightning bolt with
 * its electro marker, and ice patch. A factory turns a shooter, a target and a text description
 * into a list of nodes, which the tests add to a container node and then run through frames until
 * the nodes remove themselves. Units carry fake effects whose charge and resistance a test can
 * change while the nodes live. Counting the container's children by type name shows when a node
 * has gone.
 */
#include <cmath>
#include <memory>
#include <string>

#include "HudFixture.h"
#include "battle/Unit.h"
#include "battle/UnitEffects.h"
#include "battle_ui/ShootsEffectLaser.h"
#include "battle_ui/ShootsEffects.h"
#include "battle_ui/ShootsEffectsBullet.h"
#include "battle_ui/ShootsEffectsElectro.h"
#include "battle_ui/ShootsEffectsIce.h"
#include "battle_ui/ShootsEffectsLighting.h"
#include "engine/sprites/PictureRandom.h"
#include "framework/values/Geometry.h"

namespace {

using engine::Vec2;

// Electro charge and resistance as the combat code would report them.
class ChargedEffects : public UnitEffects {
public:
    void load(const pugi::xml_node&) override {}
    void update(float) override {}
    float getMoveRate() const override { return 1; }
    float takeDamageOverTime(float) override { return 0; }
    float getDamageTimeLeft() const override { return 0; }
    // Only electro reports an amount, so a marker depends on the charge field and nothing else can
    // feed it.
    float getAmount(Element element) const override { return element == kElectro ? charge : 0; }
    float getResistance(Element) const override { return resistance; }

    // The defaults describe a unit that qualifies for an electro marker: charged, with resistance
    // at the neutral 1.
    float charge = 5;
    float resistance = 1;
};

// Keeps effects and units under one container, so their lifetimes can be watched by looking at its
// children.
class ShootsEffectsTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // The laser stretches this 1 x 1 picture, which makes the beam's scale directly comparable
        // with its length.
        addPicture("game::square.png", 1, 1);
        objects = engine::Node::create();
        scene->addChild(objects.get());
    }
    void TearDown() override {
        // Runs while the container and its units still exist, before the handle to them is
        // dropped.
        ShootsEffectsClear();
        objects.reset();
        HudFixture::TearDown();
    }
    // Each call redirects the charges pointer to the new unit, so a test that needs an earlier
    // unit's effects has to save the pointer before making another.
    IntrusivePtr<Unit> makeUnit(const Vec2& position, float health = 10) {
        auto unit = make_intrusive<Unit>();
        unit->setPosition(position);
        unit->setCurrentHealth(health);
        auto effects = std::make_unique<ChargedEffects>();
        // The raw pointer is taken before the move, since the unit then owns the effects and the
        // local is empty.
        charges = effects.get();
        unit->setEffects(std::move(effects));
        objects->addChild(unit.get());
        return unit;
    }
    void addAll(const std::vector<IntrusivePtr<engine::Node>>& nodes) {
        for (const auto& node : nodes) objects->addChild(node.get());
    }
    // Looks at direct children only, so a node attached to a unit, such as a bolt's spark, is not
    // counted.
    size_t countOf(const char* type) const {
        size_t count = 0;
        for (const auto& child : objects->getChildren()) count += std::string(child->typeName()) == type;
        return count;
    }

    IntrusivePtr<engine::Node> objects;
    // Not owned: it points into the unit made last and is valid only as long as that unit keeps
    // its effects.
    ChargedEffects* charges = nullptr;
};

TEST_F(ShootsEffectsTest, EachTypeMakesItsNodesAndOthersNone) {
    auto shooter = makeUnit(Vec2(100, 100));
    auto target = makeUnit(Vec2(300, 200));
    struct Case {
        const char* text;
        size_t count;
    };
    // Lighting yields the bolt and the electro marker for the target. Ice yields nothing here
    // because there are no routes to lay a patch on, and an unknown or empty type gives an empty
    // list.
    const Case cases[] = {
        {"type:bullet", 1}, {"type:laser", 1}, {"type:lighting", 2}, {"type:ice", 0}, {"type:fire", 0}, {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShootsEffectsCreate(shooter.get(), target.get(), c.text).size(), c.count);
    }
}

TEST_F(ShootsEffectsTest, ASplashLandsNearTheTargetAndRemovesItselfWhenPlayed) {
    auto splash = ShootsEffectsBullet::create(Vec2(200, 100));
    ASSERT_TRUE(splash);
    // The splash is scattered around the hit point, so its position is checked as a range: up to
    // 25 sideways and 8 up or down.
    EXPECT_LE(std::fabs(splash->getPosition().x - 200), 25.f);
    EXPECT_LE(std::fabs(splash->getPosition().y - 100), 8.f);
    // None of the eleven frames exists here: each is logged and left out.
    EXPECT_TRUE(logged("cannot create animation. Path [splash::splash1_0011.png]."));
    objects->addChild(splash.get());
    // Leaves the container as the holder, so the splash can disappear completely once it removes
    // itself.
    splash.reset();
    run(0.1f);
    EXPECT_EQ(countOf("ShootsEffectsBullet"), 0u);
}

TEST_F(ShootsEffectsTest, TheLaserReachesTheTargetTurningClockwise) {
    const Vec2 shooter(400, 300);
    const Vec2 offset(0, 30);
    // The targets lie in different directions from the start, with the last one nearly straight
    // below or above it, where a slope-based angle would be most sensitive.
    const Vec2 targets[] = {{600, 300}, {400, 600}, {100, 100}, {700, 20}, {401, 300}};
    for (const Vec2& at : targets) {
        SCOPED_TRACE(testing::Message() << at.x << "x" << at.y);
        auto from = makeUnit(shooter);
        auto to = makeUnit(at);
        auto laser = ShootsEffectLaser::create(from.get(), to.get(), offset);
        ASSERT_TRUE(laser);
        engine::Sprite* beam = laser->getBeam();
        // The far end of the one-point picture, through the beam's own transform.
        const Vec2 end = beam->getNodeToParentTransform().apply(Vec2(1, 0.5f));
        // Checking the transformed end point tests length and rotation together: an error in
        // either would miss the target.
        EXPECT_NEAR(end.x, at.x, 1e-2);
        EXPECT_NEAR(end.y, at.y + ShootsEffectLaser::kTargetHeight, 1e-2);
        // Rotation is clockwise on screen: a target below the start turns the beam positive.
        const Vec2 dir = at + Vec2(0, ShootsEffectLaser::kTargetHeight) - (shooter + offset);
        if (dir.y < 0) {
            EXPECT_GT(beam->getRotation(), 0);
        } else if (dir.y > 0) {
            EXPECT_LT(beam->getRotation(), 0);
        }
    }
}

TEST_F(ShootsEffectsTest, TheLaserStartsAtTheOffsetOfTheShootersFacing) {
    auto target = makeUnit(Vec2(600, 600));
    struct Case {
        unsigned angle;
        Vec2 start;
    };
    // Angles 90, 135, 225 and 315 pick position0 to position3, told apart by their x of 10 to 13.
    // Angle 0 has no entry of its own and falls back to position0.
    const Case cases[] = {{90, {10, 0}}, {135, {11, 0}}, {225, {12, 0}}, {315, {13, 0}}, {0, {10, 0}}};
    const std::string text = "type:laser,position0:10x0,position1:11x0,position2:12x0,position3:13x0";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // A shooter at the origin makes the beam's start equal to the offset itself.
        auto shooter = makeUnit(Vec2(0, 0));
        shooter->getMover().setCurrentAngle(c.angle);
        auto nodes = ShootsEffectsCreate(shooter.get(), target.get(), text);
        ASSERT_EQ(nodes.size(), 1u);
        auto* laser = dynamic_cast<ShootsEffectLaser*>(nodes[0].get());
        ASSERT_NE(laser, nullptr);
        EXPECT_EQ(laser->getBeam()->getPosition(), c.start);
    }
}

TEST_F(ShootsEffectsTest, TheLaserFlashesAndRemovesItselfAfterAFifthOfASecond) {
    auto from = makeUnit(Vec2(0, 0));
    auto to = makeUnit(Vec2(100, 0));
    addAll(ShootsEffectsCreate(from.get(), to.get(), "type:laser"));
    ASSERT_EQ(countOf("ShootsEffectLaser"), 1u);
    run(0.1f + 1.f / 60);
    // About 0.17 seconds have passed, so the laser must still be there; the next 0.1 takes it
    // beyond 0.2.
    run(0.05f);
    EXPECT_EQ(countOf("ShootsEffectLaser"), 1u);
    run(0.1f);
    EXPECT_EQ(countOf("ShootsEffectLaser"), 0u);
}

TEST_F(ShootsEffectsTest, ABoltLastsItsAnimationUnlessTheTargetDiesFirst) {
    struct Case {
        const char* name;
        float killAfter;  // < 0: the target lives
        float goneAfter;
    };
    const Case cases[] = {{"target lives", -1, 0.3f}, {"target dies early", 0.1f, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shooter = makeUnit(Vec2(0, 0));
        auto target = makeUnit(Vec2(0, 200));
        auto bolt = ShootsEffectsLighting::create(shooter.get(), target.get(), Vec2(0, 10));
        ASSERT_TRUE(bolt);
        EXPECT_FLOAT_EQ(bolt->getTimeLeft(), 0.3f);
        // The spark hangs on the target rather than on the bolt, so it has to be removed
        // separately when the bolt ends.
        EXPECT_EQ(bolt->getSpark()->getParent(), target.get());
        EXPECT_EQ(bolt->getLocalZOrder(), 9999);
        // The bolt starts at the shooter plus the offset, (0, 10), and the target is at (0, 200),
        // which gives the vector (0, 190).
        EXPECT_FLOAT_EQ(bolt->getRotation(), getDirectionByVector(Vec2(0, 190)));
        objects->addChild(bolt.get());
        if (c.killAfter >= 0) {
            run(c.killAfter);
            target->setCurrentHealth(0);
        }
        // Runs the time left until the expected end plus two frames. For the early death that is
        // 0.1 - 0.1 + 2/60, so the bolt must go almost at once instead of playing out its 0.3
        // seconds.
        run(c.goneAfter - std::max(c.killAfter, 0.f) + 2.f / 60);
        EXPECT_EQ(bolt->getParent(), nullptr);
        // The test's handle keeps the removed bolt alive, so its spark can still be asked for its
        // parent.
        EXPECT_EQ(bolt->getSpark()->getParent(), nullptr);
    }
}

TEST_F(ShootsEffectsTest, AUnitCarriesOneElectroMarkerWhileItIsCharged) {
    auto shooter = makeUnit(Vec2(0, 0));
    auto target = makeUnit(Vec2(50, 50));
    // The target was made last, so charges refers to its effects and not to the shooter's.
    ChargedEffects* charge = charges;
    addAll(ShootsEffectsCreate(shooter.get(), target.get(), "type:lighting"));
    EXPECT_EQ(countOf("ShootsEffectsElectro"), 1u);
    EXPECT_TRUE(ShootsEffectsElectro::hasMarker(target.get()));
    // A second bolt makes only the bolt.
    EXPECT_EQ(ShootsEffectsCreate(shooter.get(), target.get(), "type:lighting").size(), 1u);
    // With the charge gone the marker has to notice within two frames, remove itself and let the
    // unit take a new one.
    charge->charge = 0;
    run(2.f / 60);
    EXPECT_EQ(countOf("ShootsEffectsElectro"), 0u);
    EXPECT_FALSE(ShootsEffectsElectro::hasMarker(target.get()));
}

TEST_F(ShootsEffectsTest, AResistantOrDeadUnitGetsNoElectroMarker) {
    struct Case {
        const char* name;
        float resistance;
        float health;
        float charge;
    };
    // The first three cases each break one condition. The last sits just inside the limits, so a
    // resistance of 1.01 and a charge of 0.01 must still give a marker.
    const Case cases[] = {
        {"resistant", 1.5f, 10, 5}, {"dead", 1, 0, 5}, {"no charge", 1, 10, 0.001f}, {"charged", 1.01f, 10, 0.01f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto unit = makeUnit(Vec2(0, 0), c.health);
        charges->resistance = c.resistance;
        charges->charge = c.charge;
        // The pointer is turned into a bool so it can be compared with the expectation, which is
        // true for the "charged" case alone.
        EXPECT_EQ(bool(ShootsEffectsElectro::create(unit.get(), Vec2(), ShootsEffectsElectro::Size::big, 1)),
                  std::string(c.name) == "charged");
    }
}

TEST_F(ShootsEffectsTest, AnIcePatchFadesInLastsAndMeltsAway) {
    addPicture("effects2::ice1.png", 8, 8);
    addPicture("effects2::ice2.png", 8, 8);
    addPicture("effects2::ice3.png", 8, 8);
    // The 4 is the patch's whole life in seconds, with the late appearance and the melting
    // included.
    auto patch = ShootsEffectsIce::create(Vec2(10, 10), 4);
    ASSERT_TRUE(patch);
    EXPECT_EQ(patch->getLocalZOrder(), -9999);
    objects->addChild(patch.get());
    // The runs add up to 0.9, 1.6, 3.5 and 4.1 seconds: still invisible, fully faded in at 200,
    // halfway through the melting second, and past the end.
    run(0.9f);
    EXPECT_EQ(patch->getOpacity(), 0);
    run(0.7f);
    EXPECT_EQ(patch->getOpacity(), 200);
    // Half a second before its end a patch is half melted.
    run(1.9f);
    // The tolerance allows for the frame steps, since the opacity falls by 200 within a second.
    EXPECT_NEAR(patch->getOpacity(), 100, 8);
    run(0.6f);
    EXPECT_EQ(patch->getParent(), nullptr);
}

TEST_F(ShootsEffectsTest, WithoutRoutesAnIceTowerLaysNoPatchAndAMissingPictureMakesNone) {
    auto tower = makeUnit(Vec2(100, 100));
    tower->setRadius(200);
    // Ice is laid on routes and not on a unit, so no target is passed. Without routes no patch
    // list is recorded for the tower either.
    EXPECT_TRUE(ShootsEffectsCreate(tower.get(), nullptr, "type:ice").empty());
    EXPECT_EQ(ShootsEffectsIce::patchesOf(tower.get()), nullptr);
    // This test registers none of the ice pictures, so creation fails and gives an empty pointer.
    EXPECT_FALSE(ShootsEffectsIce::create(Vec2(), 3));
}

TEST_F(ShootsEffectsTest, EffectsLeaveTheBattleRandomGeneratorAlone) {
    auto shooter = makeUnit(Vec2(0, 0));
    auto target = makeUnit(Vec2(50, 50));
    // The same seed gives the same sequence, so the first draw is noted and the generator seeded
    // again. If any effect drew from it, the final lrand48() would return a later number of the
    // sequence and the battle's random results would depend on what is shown.
    srand48(11);
    const long expected = lrand48();
    srand48(11);
    for (const char* text : {"type:bullet", "type:lighting", "type:ice"}) {
        addAll(ShootsEffectsCreate(shooter.get(), target.get(), text));
    }
    EXPECT_EQ(lrand48(), expected);
}

}  // namespace
