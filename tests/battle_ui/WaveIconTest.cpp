/*
 * Plays wave icons frame by frame and checks when they show, when they call back, how the ring
 * fills and where they stand. makeIcon puts an icon in the scene and routes its callback into
 * calls and delayHeard; play then alternates a director tick with the icon's own step, and the
 * tests read the result. The delay sets when the countdown ends, the cooldown how long the icon
 * stays hidden, so a cooldown no shorter than the delay keeps it unseen until the call. A zero
 * delay is the exception: the icon shows at once and makes no call by itself.
 */
#include <cmath>
#include <vector>

#include "HudFixture.h"
#include "battle_ui/WaveIcon.h"
#include "framework/values/Geometry.h"

namespace {

using engine::Vec2;

class WaveIconTest : public HudFixture {
protected:
    // Icon creation needs all three pictures, so they are in place before a test makes its first
    // icon.
    void SetUp() override {
        HudFixture::SetUp();
        addPicture("game::wave_direction1.png", 40, 40);
        addPicture("game::wave_direction2.png", 10, 10);
        addPicture("game::wave_direction3.png", 40, 40);
    }
    // An icon on stage that notes the times of its calls.
    IntrusivePtr<WaveIcon> makeIcon(const Vec2& point, float delay, float cooldown) {
        auto icon = WaveIcon::create(point, delay, cooldown, [this](WaveIcon*, float elapsed, float d) {
            calls.push_back(elapsed);
            delayHeard = d;
        });
        if (icon) scene->addChild(icon.get());
        return icon;
    }
    // Frames of a battle at the normal speed: the director's frame, then the battle's step that
    // counts the icon down.
    static void play(WaveIcon& icon, float seconds) {
        // The half-step margin keeps rounding in the summed t from adding a frame: for 2 * kStep
        // the loop runs at t = 0 and t = kStep, then stops.
        for (float t = 0; t < seconds - kStep / 2; t += kStep) {
            engine::Director::getInstance().tick(kStep);
            icon.step(kStep);
        }
    }
    static constexpr float kStep = 1.f / 60;

    std::vector<float> calls;
    // Not cleared between cases as calls is, so it means something only once calls is known to
    // hold an entry.
    float delayHeard = -1;
};

TEST_F(WaveIconTest, ShowsAfterTheThresholdAndCallsOnceWhenTheCountdownEnds) {
    struct Case {
        float delay;
        float cooldown;
        // Seconds after which the icon is visible; < 0 never within the test.
        float showsAfter;
        // Seconds after which the countdown calls back; < 0 never.
        float callsAfter;
    };
    // With delay 10 and cooldown 4 the icon appears at 4 s and calls at 10 s. With 4 and 10 the
    // call comes first, and equal values also leave it unseen.
    const Case cases[] = {
        {10, 4, 4, 10},
        {4, 10, -1, 4},
        {0, 20, 0, -1},
        {6, 6, -1, 6},
    };
    const float step = kStep;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " cooldown " << c.cooldown);
        calls.clear();
        auto icon = makeIcon(Vec2(500, 400), c.delay, c.cooldown);
        ASSERT_TRUE(icon);
        EXPECT_FALSE(icon->isVisible());
        float shownAt = -1;
        // The battle layer takes the icon away when the wave starts.
        for (float t = 0; t < 12; t += step) {
            play(*icon, step);
            // Only a showing before the call counts. The frame is played before t advances, so
            // shownAt trails the played time by one step, which the tolerance of 2.5 steps
            // absorbs.
            if (calls.empty() && icon->isVisible() && shownAt < 0) shownAt = t;
        }
        if (c.showsAfter < 0) {
            EXPECT_LT(shownAt, 0);
        } else {
            EXPECT_NEAR(shownAt, c.showsAfter, 2.5f * step);
        }
        if (c.callsAfter < 0) {
            EXPECT_TRUE(calls.empty());
            EXPECT_FLOAT_EQ(icon->getRing()->getPercentage(), 100);
        } else {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_NEAR(calls[0], c.callsAfter, 2.5f * step);
            EXPECT_FLOAT_EQ(delayHeard, c.delay);
        }
        icon->removeFromParent();
    }
}

TEST_F(WaveIconTest, TheRingFillsOverTheDelay) {
    auto icon = makeIcon(Vec2(500, 400), 8, 20);
    ASSERT_TRUE(icon);
    EXPECT_FLOAT_EQ(icon->getRing()->getPercentage(), 0);
    // Two of eight seconds is 25 percent; the extra frame adds about 0.2, within the tolerance of
    // 0.5.
    play(*icon, 2 + kStep);
    EXPECT_NEAR(icon->getRing()->getPercentage(), 25, 0.5f);
    play(*icon, 2);
    EXPECT_NEAR(icon->getRing()->getPercentage(), 50, 0.5f);
}

TEST_F(WaveIconTest, AClearedWaveShowsTheIconAtOnceAndATapCallsWithTheTimeSoFar) {
    auto icon = makeIcon(Vec2(500, 400), 10, 4);
    ASSERT_TRUE(icon);
    play(*icon, 1);
    EXPECT_FALSE(icon->isVisible());
    // Only one second of the four has passed, so the visibility below and a reported time of at
    // least 4 show that activation moves the elapsed time forward, not just the visible flag.
    icon->setActive(true);
    // The next step reaches the threshold, the one after passes it.
    play(*icon, 2 * kStep);
    EXPECT_TRUE(icon->isVisible());
    icon->on_click(nullptr);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_GE(calls[0], 4.f);
}

TEST_F(WaveIconTest, AnOffScreenEntryKeepsTheIconInsideTheEdgesWithTheArrowTowardIt) {
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    struct Case {
        Vec2 point;
        Vec2 expected;
    };
    // The icon keeps 150 points from the sides and 200 from the top and bottom, each axis on its
    // own: x = -300 becomes 150, while y = 400 stays. The last point is already inside and does
    // not move.
    const Case cases[] = {
        {{-300, 400}, {150, 400}},
        {{screen.width + 300, 400}, {screen.width - 150, 400}},
        {{500, -100}, {500, 200}},
        {{-300, screen.height + 50}, {150, screen.height - 200}},
        {{500, 400}, {500, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "x" << c.point.y);
        auto icon = makeIcon(c.point, 5, 1);
        ASSERT_TRUE(icon);
        EXPECT_NEAR(icon->getPosition().x, c.expected.x, 1e-3);
        EXPECT_NEAR(icon->getPosition().y, c.expected.y, 1e-3);
        EXPECT_NEAR(icon->getArrowHolder()->getRotation(), getDirectionByVector(c.point - c.expected), 1e-3);
        icon->removeFromParent();
    }
}

TEST_F(WaveIconTest, TheRoutePointIsTakenThroughTheBattleMainLayer) {
    auto battle = engine::Node::create();
    auto map = engine::Node::create();
    map->setName("mainlayer");
    map->setPosition(Vec2(-100, -50));
    auto interface = engine::Node::create();
    battle->addChild(map.get());
    battle->addChild(interface.get());
    scene->addChild(battle.get());
    auto icon = WaveIcon::create(Vec2(600, 500), 5, 1, nullptr);
    ASSERT_TRUE(icon);
    interface->addChild(icon.get());
    // The position is read after one frame. The main layer's offset gives (600 - 100, 500 - 50) =
    // (500, 450), though the icon hangs under a sibling of that layer.
    run(1.f / 60);
    EXPECT_NEAR(icon->getPosition().x, 500, 1e-3);
    EXPECT_NEAR(icon->getPosition().y, 450, 1e-3);
}

TEST_F(WaveIconTest, AMissingPictureFailsTheIcon) {
    // Drops the pictures from SetUp; only two come back, so the third one's absence alone must
    // make create return null.
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    addPicture("game::wave_direction1.png", 40, 40);
    addPicture("game::wave_direction2.png", 10, 10);
    EXPECT_FALSE(WaveIcon::create(Vec2(1, 1), 5, 1, nullptr));
}

}  // namespace
