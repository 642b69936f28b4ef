/*
 * Tests easing at two levels: the curves as plain functions of a time from 0 to 1, and the actions
 * that pass such a curve's result to an inner action. The action tests run a node in the
 * director's scene and advance it by hand with ticks, reading the eased value back as an x
 * position. Most moves span 100 units in one second, so x is the eased value times 100.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionSequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr EaseCurve kCurves[] = {EaseCurve::BounceIn, EaseCurve::BounceOut, EaseCurve::BounceInOut,
                                 EaseCurve::BackIn,   EaseCurve::BackOut,   EaseCurve::BackInOut,
                                 EaseCurve::SineIn,   EaseCurve::SineOut,   EaseCurve::SineInOut};
constexpr EaseRateCurve kRateCurves[] = {EaseRateCurve::In, EaseRateCurve::Out, EaseRateCurve::InOut};

TEST(EaseCurveTest, EveryCurveStartsAtZeroEndsAtOneAndMirrorsItsPartner) {
    for (EaseCurve curve : kCurves) {
        SCOPED_TRACE(int(curve));
        EXPECT_NEAR(easeValue(curve, 0), 0, 1e-6);
        EXPECT_NEAR(easeValue(curve, 1), 1, 1e-6);
        // A curve run backwards must equal its partner: sine in at 0.5 is 0.293, which is 1 minus
        // sine out's 0.707. The float steps may not land exactly on 1, which is why the ends are
        // checked separately above.
        for (float t = 0; t <= 1; t += 0.05f)
            EXPECT_NEAR(easeValue(mirrored(curve), t), 1 - easeValue(curve, 1 - t), 1e-5) << "t " << t;
    }
    for (EaseRateCurve curve : kRateCurves) {
        EXPECT_NEAR(easeValue(curve, 0, 3), 0, 1e-6);
        EXPECT_NEAR(easeValue(curve, 1, 3), 1, 1e-6);
    }
}

TEST(EaseCurveTest, KnownValues) {
    struct Case {
        const char* name;
        float value, expected;
    };
    // The rate curves raise time to the rate or to its inverse: in gives 0.5² = 0.25, out gives
    // 0.25^(1/2) = 0.5. In-out squeezes both halves: (2 × 0.25)² / 2 = 0.125, and 1 - (2 - 1.5)² /
    // 2 = 0.875. Back in at 0.3 comes to about -0.08.
    const Case cases[] = {
        {"in rate 2", easeValue(EaseRateCurve::In, 0.5f, 2), 0.25f},
        {"out rate 2", easeValue(EaseRateCurve::Out, 0.25f, 2), 0.5f},
        {"in-out rate 2, first half", easeValue(EaseRateCurve::InOut, 0.25f, 2), 0.125f},
        {"in-out rate 2, second half", easeValue(EaseRateCurve::InOut, 0.75f, 2), 0.875f},
        {"in-out midpoint", easeValue(EaseRateCurve::InOut, 0.5f, 3), 0.5f},
        {"sine in", easeValue(EaseCurve::SineIn, 0.5f), 1 - std::sqrt(0.5f)},
        {"sine out", easeValue(EaseCurve::SineOut, 0.5f), std::sqrt(0.5f)},
        {"sine in-out", easeValue(EaseCurve::SineInOut, 0.25f), (1 - std::sqrt(0.5f)) / 2},
        {"bounce out lands at the first arc", easeValue(EaseCurve::BounceOut, 1 / 2.75f), 1},
        {"bounce out second arc peak", easeValue(EaseCurve::BounceOut, 1.5f / 2.75f), 0.75f},
        {"back in dips below 0", easeValue(EaseCurve::BackIn, 0.3f), 0.09f * (2.70158f * 0.3f - 1.70158f)},
        {"back in-out midpoint", easeValue(EaseCurve::BackInOut, 0.5f), 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-5) << c.name;
    EXPECT_LT(easeValue(EaseCurve::BackIn, 0.3f), 0);
    EXPECT_GT(easeValue(EaseCurve::BackOut, 0.7f), 1);
    // An outer overshoot can hand a rate curve a negative time: it stays a number.
    EXPECT_NEAR(easeValue(EaseRateCurve::In, -0.25f, 2.5f), -std::pow(0.25f, 2.5f), 1e-6);
}

class EaseActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().reset();
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        Director::getInstance().runWithScene(scene);
        // A tick of no length brings the scene on stage, so the node is running before a test
        // gives it an action.
        Director::getInstance().tick(0);
    }
    void TearDown() override { Director::getInstance().reset(); }
    static void tick(float dt) { Director::getInstance().tick(dt); }

    IntrusivePtr<Scene> scene;
    IntrusivePtr<Node> node;
};

TEST_F(EaseActionTest, EaseFeedsTheCurveToItsInnerAction) {
    struct Case {
        const char* name;
        IntrusivePtr<ActionEase> ease;
        float xAtHalf;
    };
    // The bezier case weighs its four control values at half time by 1/8, 3/8, 3/8 and 1/8: 0 +
    // 18.75 + 37.5 + 12.5 = 68.75. The eased sequence is at its own midpoint then, with the first
    // move done and the second not begun, so x is 50.
    const Case cases[] = {
        {"in", EaseIn::create(MoveBy::create(1, Vec2(100, 0)), 2), 25},
        {"out", EaseOut::create(MoveBy::create(1, Vec2(100, 0)), 2), 100 * std::sqrt(0.5f)},
        {"bezier", EaseBezier::create(MoveBy::create(1, Vec2(100, 0)), 0, 0.5f, 1, 1), 0.375f * 50 + 0.375f * 100 + 12.5f},
        {"sine in-out around a sequence",
         EaseSineInOut::create(Sequence::create(MoveBy::create(0.5f, Vec2(50, 0)), MoveBy::create(0.5f, Vec2(50, 0)))),
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The moves are relative, so each case needs the node back at 0 for its end to be 100.
        node->setPosition(0, 0);
        EXPECT_EQ(c.ease->getDuration(), 1);
        node->runAction(c.ease);
        // The zero tick comes first so that the action gets started without using up any of its
        // second.
        tick(0);
        tick(0.5f);
        EXPECT_NEAR(node->getPositionX(), c.xAtHalf, 1e-3);
        tick(0.5f);
        EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(EaseActionTest, BackOutOvershootsThenSettles) {
    node->runAction(EaseBackOut::create(MoveTo::create(1, Vec2(100, 0))));
    tick(0);
    tick(0.7f);
    // Back out at 0.7 is 1 minus back in at 0.3, about 1.08, so the node is near x = 108 here.
    EXPECT_GT(node->getPositionX(), 100);
    tick(0.3f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
}

TEST_F(EaseActionTest, CloneKeepsTheCurveAndReverseMirrorsIt) {
    IntrusivePtr<EaseIn> ease = EaseIn::create(MoveBy::create(1, Vec2(100, 0)), 3);
    ease->setTag(5);
    IntrusivePtr<EaseIn> copy = cloneOf(*ease);
    EXPECT_EQ(copy->getTag(), 5);
    EXPECT_EQ(copy->getRate(), 3);
    // The copy needs an inner action of its own; a shared one would mix the progress of two
    // running eases.
    EXPECT_NE(copy->getInnerAction(), ease->getInnerAction());

    IntrusivePtr<Action> back = ease->reverse();
    auto* out = dynamic_cast<EaseOut*>(back.get());
    ASSERT_TRUE(out);
    // The rate is carried over as it is, because the out curve inverts it itself.
    EXPECT_EQ(out->getRate(), 3);
    EXPECT_TRUE(dynamic_cast<EaseBounceOut*>(EaseBounceIn::create(MoveBy::create(1, Vec2()))->reverse().get()));
    // A move to a fixed point has no reverse, so the ease around it yields null as well.
    EXPECT_FALSE(EaseSineIn::create(MoveTo::create(1, Vec2()))->reverse());

    // Bezier: the reverse of the reversed motion retraces the same path.
    IntrusivePtr<EaseBezier> bezier = EaseBezier::create(MoveBy::create(1, Vec2(100, 0)), 0, 0.1f, 0.6f, 1);
    // Reversing turns the control values 0, 0.1, 0.6, 1 into 0, 0.4, 0.9, 1. At half time the
    // original gives 0.3875 and the mirror 0.6125, which add up to 1.
    IntrusivePtr<ActionEase> mirror = reverseOf(static_cast<ActionEase&>(*bezier));
    for (float t = 0; t <= 1; t += 0.1f) EXPECT_NEAR(mirror->ease(t), 1 - bezier->ease(1 - t), 1e-5);
}

}  // namespace
