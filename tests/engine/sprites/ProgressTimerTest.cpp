/*
 * Checks ProgressTimer's geometry and the actions that animate it, without drawing anything. Each
 * timer wraps a sprite without a picture whose size is set by hand, and the tests read back the
 * clamped properties and the bar rectangle. The action tests go through the Director's
 * ActionManager: an action is added to a node, a tick of 0 starts it, and further ticks move the
 * percentage by the elapsed share of the duration.
 */
#include <gtest/gtest.h>

#include "engine/actions/ActionManager.h"
#include "engine/actions/ProgressActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/sprites/ProgressTimer.h"
#include "tests/engine/DirectorTestSupport.h"

using namespace engine;

namespace {

class ProgressTimerTest : public test::DirectorTest {
protected:
    static IntrusivePtr<ProgressTimer> timerOfSize(float width, float height) {
        IntrusivePtr<Sprite> sprite = Sprite::create();
        sprite->setContentSize(Size(width, height));
        return ProgressTimer::create(sprite);
    }
};

// Compares with a small tolerance because the rectangle's edges come from float arithmetic on
// fractions.
void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-5f);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-5f);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-5f);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-5f);
}

}  // namespace

TEST_F(ProgressTimerTest, DefaultsAndSizeOfTheSprite) {
    IntrusivePtr<ProgressTimer> timer = timerOfSize(40, 20);
    EXPECT_EQ(timer->getType(), ProgressTimer::Type::RADIAL);
    EXPECT_EQ(timer->getPercentage(), 0.f);
    EXPECT_EQ(timer->getContentSize(), Size(40, 20));
    EXPECT_EQ(timer->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);

    IntrusivePtr<Sprite> other = Sprite::create();
    other->setContentSize(Size(8, 8));
    // The timer takes its size from the sprite at the moment of the call, and a null sprite is
    // accepted and brings the size down to zero.
    timer->setSprite(other);
    EXPECT_EQ(timer->getSprite(), other.get());
    EXPECT_EQ(timer->getContentSize(), Size(8, 8));
    timer->setSprite(nullptr);
    EXPECT_EQ(timer->getContentSize(), Size::ZERO);
}

TEST_F(ProgressTimerTest, PercentageMidpointAndRateAreClamped) {
    IntrusivePtr<ProgressTimer> timer = timerOfSize(10, 10);
    struct Case {
        float set, expected;
    } cases[] = {{-5, 0}, {0, 0}, {42.5f, 42.5f}, {100, 100}, {250, 100}};
    for (const Case& c : cases) {
        timer->setPercentage(c.set);
        EXPECT_EQ(timer->getPercentage(), c.expected) << c.set;
    }
    // Each component is clamped to 0..1 by itself, so (-1, 2) becomes (0, 1) and not a rescaled
    // vector.
    timer->setMidpoint(Vec2(-1, 2));
    EXPECT_EQ(timer->getMidpoint(), Vec2(0, 1));
    timer->setBarChangeRate(Vec2(3, -3));
    EXPECT_EQ(timer->getBarChangeRate(), Vec2(1, 0));
}

TEST_F(ProgressTimerTest, BarShowsThePartGrowingFromTheMidpoint) {
    IntrusivePtr<ProgressTimer> timer = timerOfSize(100, 10);
    timer->setType(ProgressTimer::Type::BAR);
    struct Case {
        Vec2 midpoint, rate;
        float percentage;
        bool reverse;
        Rect expected;
    } cases[] = {
        {{0, 0.5f}, {1, 0}, 25, false, {0, 0, 0.25f, 1}},        // health bar growing rightwards
        {{0, 0.5f}, {1, 0}, 25, true, {0.75f, 0, 0.25f, 1}},     // from the far side
        {{0.5f, 0}, {0, 1}, 40, false, {0, 0, 1, 0.4f}},         // cooldown filling upwards
        {{0.5f, 0.5f}, {1, 1}, 50, false, {0.25f, 0.25f, 0.5f, 0.5f}},
        {{0, 0}, {1, 0}, 0, false, {0, 0, 0, 1}},
    };
    // The rectangles are fractions of the sprite, not points: at 25 percent the 100 wide timer
    // gives a width of 0.25. An axis with rate 0 keeps its full extent, so 0 percent along x still
    // has height 1. With rate (1, 1) and 50 percent both sides are 0.5, and the central midpoint
    // splits the remaining 0.5 evenly, giving the origin 0.25. One timer serves all rows, so each
    // row sets all four properties.
    for (const Case& c : cases) {
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percentage);
        timer->setReverseDirection(c.reverse);
        expectRect(timer->getBarRect(), c.expected);
    }
}

TEST_F(ProgressTimerTest, ProgressActionsMoveThePercentageOverTime) {
    IntrusivePtr<ProgressTimer> timer = timerOfSize(10, 10);
    timer->setPercentage(20);
    ActionManager* actions = Director::getInstance().getActionManager();
    IntrusivePtr<ProgressTo> to = ProgressTo::create(1, 100);
    actions->addAction(to, timer, false);
    Director::getInstance().tick(0);  // the first step starts the clock
    EXPECT_FLOAT_EQ(timer->getPercentage(), 20);
    Director::getInstance().tick(0.5f);
    // ProgressTo starts from the percentage the timer has when the action begins: 20 + (100 - 20)
    // * 0.5 = 60.
    EXPECT_FLOAT_EQ(timer->getPercentage(), 60);
    Director::getInstance().tick(0.5f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);

    // Reversing swaps the two ends, so this runs from 100 down to 0 in two seconds and stands at
    // 50 after one.
    IntrusivePtr<Action> fromTo = ProgressFromTo::create(2, 0, 100)->reverse();
    ASSERT_TRUE(fromTo);
    actions->addAction(fromTo, timer, false);
    Director::getInstance().tick(0);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
    Director::getInstance().tick(1);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 50);
    // ProgressTo knows its target but no fixed start, so there is nothing to run back to and
    // reverse() gives null.
    EXPECT_EQ(ProgressTo::create(1, 50)->reverse(), nullptr);
}

TEST_F(ProgressTimerTest, ProgressActionsLeaveOtherNodesAlone) {
    IntrusivePtr<Node> node = Node::create();
    // The target is a plain Node without a percentage. The action must still run out its one
    // second there and be removed, and using a clone also shows that the copy keeps its duration.
    IntrusivePtr<Action> action = ProgressFromTo::create(1, 0, 100)->clone();
    Director::getInstance().getActionManager()->addAction(action, node, false);
    Director::getInstance().tick(0);
    Director::getInstance().tick(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
