/*
 * Exercises panning, pinching and wheel zoom of a scroller that moves and scales large content
 * behind a fixed view. Injected touches pass through the engine's dispatcher to a listener that
 * forwards them to the scroller, whose drag answers the fixture keeps. The scroller holds a
 * logical scale and position that change as soon as input arrives, while the node itself follows
 * at the next update. Tests read the logical values directly and run a frame, or update(0), when
 * the node's own position matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle_ui/Scroller.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/input/InputInjector.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Vec2;

// A running scene whose owner listener forwards every touch list to the scroller, as the
// battle layer does, and keeps the drag answers.
class ScrollerTest : public ::testing::Test {
protected:
    // The listener's lambdas capture the fixture and read its scroller member at call time, so a
    // test can swap in a new scroller with renew() without registering the listener again.
    void SetUp() override {
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        scene = engine::Scene::create();
        renew();
        owner = engine::EventListenerTouchAllAtOnce::create();
        owner->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event*) {
            began = scroller->touchesBegan(t);
        };
        owner->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event*) {
            scroller->touchesMoved(t);
        };
        owner->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event*) {
            ended = scroller->touchesEnded(t);
        };
        owner->onTouchesCancelled = [this](const std::vector<engine::Touch*>& t, engine::Event*) {
            scroller->touchesCancelled(t);
        };
        // The listener is tied to the scene, not to the scroller, so it keeps working while the
        // scroller is replaced or not yet added.
        director.getEventDispatcher()->addEventListenerWithSceneGraphPriority(owner.get(), scene.get());
        director.runWithScene(scene.get());
        // Makes the pending scene the running one now, so a test can send input without ticking a
        // frame first.
        director.applyPendingScene();
    }
    // The fixture's handles are dropped before the director is reset, so nothing here still holds
    // a node when it lets go of the scene.
    void TearDown() override {
        scroller = nullptr;
        owner = nullptr;
        scene = nullptr;
        engine::Director::getInstance().reset();
    }

    // A fresh scroller off stage: view 1000 x 800, content 3000 x 2000 (smallest scale 0.4).
    void renew() {
        // The old scroller is taken off the scene first; otherwise it would stay there beside the
        // new one, since the scene shares ownership.
        if (scroller) scroller->removeFromParent();
        scroller = Scroller::create();
        scroller->setVisibled(engine::Size(1000, 800));
        scroller->setContent(engine::Size(3000, 2000));
    }
    // On stage at the scale and position given, applied to the node.
    void enter(float scale, const Vec2& position) {
        // The scale is set first with a zero position and the wanted position follows. update(0)
        // then copies both to the node without any time passing, so the test starts with node and
        // logical values in agreement.
        scroller->setScroll(scale, Vec2::ZERO);
        scroller->setScrollPosition(position);
        scene->addChild(scroller.get());
        scroller->update(0);
    }
    static void frame() { engine::Director::getInstance().tick(1.0f / 60); }

    // Scale within its limits (max scale winning) and content covering the view, the content's
    // short axis pinned at 0.
    void expectInvariant(const engine::Size& content, float maxScale, float bottomBorder) const {
        const float s = scroller->getScrollScale();
        const Vec2 p = scroller->getScrollPosition();
        ASSERT_TRUE(std::isfinite(s));
        // The smallest scale at which the content covers both axes. For 3000 x 2000 that is
        // max(0.333, 0.4) = 0.4; for 500 x 400 it is max(2, 2) = 2.
        const float fill = std::max(1000 / content.width, 800 / content.height);
        // A value inside the range equals its own clamp, so any difference is the amount by which
        // it lies outside. When the fill scale exceeds the maximum, both bounds coincide: fill 2
        // with maximum 1.5 leaves 1.5 as the one accepted scale.
        EXPECT_NEAR(s, std::clamp(s, std::min(fill, maxScale), maxScale), 1e-5);
        if (fill <= maxScale) {
            EXPECT_GE(s, fill - 1e-5);
        }
        // The lowest position still puts the content's far edge on the view's edge. At scale 1 a
        // 3000 wide content may go down to 1000 - 3000 = -2000.
        expectCovered(p.x, 1000 - s * content.width);
        // The border shifts only the vertical limit: with -72, a 2000 high content at scale 1 may
        // go down to -72 + 800 - 2000 = -1272 instead of -1200.
        expectCovered(p.y, bottomBorder + 800 - s * content.height);
    }
    // Within [low, 0], or at 0 when the content is too short for that range.
    static void expectCovered(float position, float low) {
        EXPECT_LE(position, 0);
        // A positive low means the content is shorter than the view. The lower bound then becomes
        // 0, which together with the upper bound forces the position to 0, within the tolerance.
        EXPECT_GE(position, std::min(low, 0.0f) - 1e-3);
    }

    IntrusivePtr<engine::Scene> scene;
    IntrusivePtr<Scroller> scroller;
    IntrusivePtr<engine::EventListenerTouchAllAtOnce> owner;
    engine::InputInjector input;
    // The latest answers of touchesBegan and touchesEnded. They are not cleared between gestures,
    // so a test must read them right after the event it cares about.
    bool began = false, ended = false;
};

// Pans far past every edge, pinches in and out and turns the wheel both ways, checking the
// invariant after each step, for contents larger and smaller than the view.
TEST_F(ScrollerTest, TheContentAlwaysCoversTheView) {
    struct Case {
        engine::Size content;
        float maxScale;
        float bottomBorder;
    };
    const Case cases[] = {
        {{3000, 2000}, 2.0f, 0},
        {{3000, 2000}, 2.0f, -72},
        {{500, 400}, 3.0f, 0},    // enlarged to 2 to fill the view
        {{500, 400}, 1.5f, 0},    // the max scale wins, pinned at 0
        {{1200, 4000}, 2.0f, 0},
    };
    // The pans are longer than the content's whole range of travel, apart from (300, 300), so the
    // limits are hit on each side and, in the last one, on both axes at once.
    const Vec2 pans[] = {{5000, 0}, {0, 5000}, {-9000, 0}, {0, -9000}, {300, 300}, {-4000, 7000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.content.width) + "x" + std::to_string(c.content.height) + " max " +
                     std::to_string(c.maxScale) + " border " + std::to_string(c.bottomBorder));
        renew();
        scroller->setContent(c.content);
        scroller->setMaxScale(c.maxScale);
        scroller->setBottomBorder(c.bottomBorder);
        // Scale 1 lies below the fill scale of the 500 x 400 contents, so for those the correction
        // is already under way when the scroller enters.
        enter(1, Vec2(-100, -100));
        expectInvariant(c.content, c.maxScale, c.bottomBorder);
        for (const Vec2& pan : pans) {
            input.touchBegan(1, Vec2(500, 400));
            input.touchMoved(1, Vec2(500, 400) + pan);
            expectInvariant(c.content, c.maxScale, c.bottomBorder);
            input.touchEnded(1);
        }
        // The fingers start 200 apart, so the spreads ask for factors of 3, 0.1, 4.5 and 0.005,
        // each applied to the scale left by the pinch before.
        for (float spread : {600.0f, 20.0f, 900.0f, 1.0f}) {
            input.touchesBegan({{1, Vec2(400, 400)}, {2, Vec2(600, 400)}});
            input.touchesMoved({{1, Vec2(500 - spread / 2, 400)}, {2, Vec2(500 + spread / 2, 400)}});
            expectInvariant(c.content, c.maxScale, c.bottomBorder);
            input.touchesEnded({{1, Vec2(0, 0)}, {2, Vec2(0, 0)}});
        }
        for (float wheel : {10.0f, -10.0f, 1.0f}) {
            // The cursor sits near a corner of the view, so zooming about it pulls the opposite
            // edges and puts the position limits to work.
            input.scroll(0, wheel, Vec2(990, 10));
            expectInvariant(c.content, c.maxScale, c.bottomBorder);
            // Brings the node up to date before the next wheel turn without letting time pass.
            scroller->update(0);
        }
    }
}

TEST_F(ScrollerTest, SmallContentIsEnlargedAndAShortAxisIsPinned) {
    scroller->setContent(engine::Size(500, 200));
    scroller->setMaxScale(3);
    // Covering the height would take 800 / 200 = 4, above the maximum, so the scale requested as 1
    // comes out as 3.
    enter(1, Vec2(-50, -50));
    EXPECT_FLOAT_EQ(scroller->getScrollScale(), 3.0f);
    // At the max scale 3 the picture is 1500 x 600: it covers the width, not the height.
    EXPECT_EQ(scroller->getScrollPosition(), Vec2(-50, 0));
}

TEST_F(ScrollerTest, APositionFarOutsideShowsTheNearestLimitOnceOnStage) {
    struct Case {
        Vec2 set, shown;
    };
    // At scale 1 the limits are 1000 - 3000 = -2000 across and 800 - 2000 = -1200 down. The axes
    // are limited separately: in the last case x keeps its -700 while y drops from 900 to 0.
    const Case cases[] = {
        {{-100000, -100000}, {-2000, -1200}}, {{5000, 5000}, {0, 0}}, {{-700, 900}, {-700, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.set.x) + "," + std::to_string(c.set.y));
        renew();
        scroller->setScrollPosition(c.set);
        // Off stage the position is kept exactly as given; the limits are applied only once the
        // scroller is on the scene and a frame has run.
        EXPECT_EQ(scroller->getScrollPosition(), c.set);
        scene->addChild(scroller.get());
        frame();
        EXPECT_EQ(scroller->getScrollPosition(), c.shown);
        EXPECT_EQ(scroller->getPosition(), c.shown);
    }
}

TEST_F(ScrollerTest, DraggingMoreThan50IsADrag) {
    struct Case {
        std::vector<float> steps;
        bool drag;
    };
    // Exactly 50 is not yet a drag, and small steps add up: 30 + 20 stays a tap, 30 + 21 does not.
    // Going 80 out and 40 back ends only 40 from the start but remains a drag.
    const Case cases[] = {{{50}, false}, {{51}, true}, {{30, 20}, false}, {{30, 21}, true}, {{80, -40}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps.size());
        renew();
        // The start lies in the middle of the range, so no limit cuts a movement short.
        enter(1, Vec2(-1000, -600));
        Vec2 finger(500, 400);
        input.touchBegan(1, finger);
        // Putting a finger down never counts as a drag by itself; the answer comes from
        // touchesEnded.
        EXPECT_FALSE(began);
        for (float step : c.steps) {
            finger.x += step;
            input.touchMoved(1, finger);
        }
        input.touchEnded(1);
        EXPECT_EQ(ended, c.drag);
        EXPECT_EQ(scroller->getGesture(), Scroller::kIdle);
    }
}

TEST_F(ScrollerTest, APanReachesTheNodeAtTheNextFrame) {
    enter(1, Vec2(-1000, -600));
    input.touchBegan(1, Vec2(500, 400));
    input.touchMoved(1, Vec2(530, 390));
    // The finger moved by (30, -10), and the logical position follows by the same amount at once,
    // while the node still stands where it was.
    EXPECT_EQ(scroller->getScrollPosition(), Vec2(-970, -610));
    EXPECT_EQ(scroller->getPosition(), Vec2(-1000, -600));
    frame();
    EXPECT_EQ(scroller->getPosition(), Vec2(-970, -610));
}

TEST_F(ScrollerTest, APinchZoomsAboutTheFingersAndIsADragOnlyBeyond50) {
    struct Case {
        float spread;
        bool drag;
    };
    // The limit applies to the change in spread from the initial 200, in either direction: 250 and
    // 150 differ by exactly 50 and are no drags, 251 and 149 are.
    for (const Case& c : {Case{250, false}, Case{251, true}, Case{150, false}, Case{149, true}}) {
        SCOPED_TRACE(c.spread);
        renew();
        enter(1, Vec2(-1000, -600));
        input.touchesBegan({{1, Vec2(400, 400)}, {2, Vec2(600, 400)}});
        EXPECT_EQ(scroller->getGesture(), Scroller::kPinch);
        input.touchesMoved({{1, Vec2(500 - c.spread / 2, 400)}, {2, Vec2(500 + c.spread / 2, 400)}});
        // The scale starts at 1, so it equals the ratio of the spreads: 250 / 200 = 1.25. The
        // horizontal position then becomes 500 + 1.25 * -1500 = -1375.
        const float scale = c.spread / 200;
        EXPECT_FLOAT_EQ(scroller->getScrollScale(), scale);
        // The content point under the fingers' midpoint stays there.
        EXPECT_NEAR(scroller->getScrollPosition().x, 500 + scale * (-1000 - 500), 1e-3);
        // Both fingers lift at a point far from where they last moved, and the 250 case must still
        // not be a drag, so the place of lifting doesn't count.
        input.touchesEnded({{1, Vec2(0, 0)}, {2, Vec2(0, 0)}});
        EXPECT_EQ(ended, c.drag);
    }
}

TEST_F(ScrollerTest, FingersThatStartTogetherGiveNoInfiniteScale) {
    enter(1, Vec2(-1000, -600));
    input.touchesBegan({{1, Vec2(500, 400)}, {2, Vec2(500, 400)}});
    input.touchesMoved({{1, Vec2(450, 400)}, {2, Vec2(550, 400)}});
    // The first spread was 0, so no ratio can be formed and the step leaves scale and position
    // alone.
    EXPECT_FLOAT_EQ(scroller->getScrollScale(), 1);
    EXPECT_EQ(scroller->getScrollPosition(), Vec2(-1000, -600));
    // The spread of that step is the reference of the next.
    input.touchesMoved({{1, Vec2(425, 400)}, {2, Vec2(575, 400)}});
    // 150 measured against the 100 of the previous step gives 1.5.
    EXPECT_FLOAT_EQ(scroller->getScrollScale(), 1.5f);
    // Meeting again zooms out as far as the view allows, and parting from there does not blow up.
    input.touchesMoved({{1, Vec2(500, 400)}, {2, Vec2(500, 400)}});
    EXPECT_FLOAT_EQ(scroller->getScrollScale(), 0.4f);
    input.touchesMoved({{1, Vec2(300, 400)}, {2, Vec2(700, 400)}});
    // The reference spread is 0 again, so widening to 400 must not change the scale in this step.
    EXPECT_FLOAT_EQ(scroller->getScrollScale(), 0.4f);
    EXPECT_TRUE(std::isfinite(scroller->getScrollPosition().x));
    EXPECT_TRUE(std::isfinite(scroller->getScrollPosition().y));
}

TEST_F(ScrollerTest, LiftingOneOfTwoFingersPansAndAThirdFingerIsIgnored) {
    enter(1, Vec2(-1000, -600));
    input.touchesBegan({{1, Vec2(400, 400)}, {2, Vec2(600, 400)}});
    // The two fingers of the pinch are already chosen; the third neither alters the gesture nor,
    // when it moves or lifts, the scale.
    input.touchBegan(3, Vec2(100, 100));
    EXPECT_EQ(scroller->getGesture(), Scroller::kPinch);
    input.touchMoved(3, Vec2(900, 700));
    EXPECT_FLOAT_EQ(scroller->getScrollScale(), 1);
    input.touchEnded(3);
    EXPECT_EQ(scroller->getGesture(), Scroller::kPinch);
    input.touchEnded(1);
    EXPECT_EQ(scroller->getGesture(), Scroller::kPan);
    input.touchMoved(2, Vec2(640, 380));
    // The pan continues from finger 2's own last place, (600, 400), so moving to (640, 380) shifts
    // the content by (40, -20). Measuring from finger 1 or from the midpoint would make it jump.
    EXPECT_EQ(scroller->getScrollPosition(), Vec2(-960, -620));
    input.touchEnded(2);
    EXPECT_EQ(scroller->getGesture(), Scroller::kIdle);
    // A new finger starts a new pan.
    input.touchBegan(4, Vec2(500, 400));
    EXPECT_EQ(scroller->getGesture(), Scroller::kPan);
    input.touchCancelled(4);
    EXPECT_EQ(scroller->getGesture(), Scroller::kIdle);
}

// The engine reports the cursor from the top; the map point under it stays under it.
TEST_F(ScrollerTest, TheWheelZoomsAboutTheCursor) {
    // Needed to turn the injected cursor, measured from the top, into the engine's upward
    // coordinates used by the pivot below.
    const float visibleHeight = engine::Director::getInstance().getVisibleSize().height;
    struct Case {
        float amount;
        Vec2 cursorFromTop;
        float scale;
    };
    // From scale 1, one wheel unit changes the scale by 0.2, so 2.5 gives 1.5. Twenty units would
    // give 5 and stop at 2, the limit in force when a test sets none.
    const Case cases[] = {{1, {300, 200}, 1.2f}, {-1, {300, 200}, 0.8f}, {2.5f, {700, 100}, 1.5f},
                          {20, {300, 200}, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        renew();
        enter(1, Vec2(-1000, -600));
        const Vec2 pivot(c.cursorFromTop.x, visibleHeight - c.cursorFromTop.y);
        // Taken before the wheel turns, while the node's transform still matches the starting
        // scale and position.
        const Vec2 under = scroller->convertToNodeSpace(pivot);
        input.scroll(0, c.amount, c.cursorFromTop);
        EXPECT_FLOAT_EQ(scroller->getScrollScale(), c.scale);
        // convertToNodeSpace works with the node's transform, which catches up with the new scroll
        // only at a frame; without this the second reading would equal the first.
        frame();
        const Vec2 after = scroller->convertToNodeSpace(pivot);
        EXPECT_NEAR(after.x, under.x, 1e-2);
        EXPECT_NEAR(after.y, under.y, 1e-2);
    }
}

}  // namespace
