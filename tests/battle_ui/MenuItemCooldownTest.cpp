/*
 * Checks the cooldown button by moving time by hand and reading its state id, enabled flag,
 * pictures, progress bar and click count. Each test gets a button from placeButton, which
 * configures it through xmlLoader and hangs it in a new menu on the running scene. Time then
 * passes either through director frames, which follow the scheduler's time scale, or through the
 * steps of a BattleClock once runOnClock has been called. A button starts out refilling, so a test
 * that needs it ready first advances past its duration.
 */
#include "MenusFixture.h"

#include "battle_ui/MenuItemCooldown.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Menu.h"

namespace {

using engine::Vec2;

// The menu sits at the origin, so this is both the button's position in the menu and the screen
// point a tap must hit.
const Vec2 kButtonAt(100, 100);

class MenuItemCooldownTest : public MenusFixture {
protected:
    void SetUp() override {
        // The base set-up creates the folder that writePicture saves into, so it has to run first.
        MenusFixture::SetUp();
        normal = writePicture("normal", kButtonSize, kButtonSize);
        ready = writePicture("ready", kButtonSize, kButtonSize);
        fill = writePicture("fill", kButtonSize, kButtonSize);
    }

    // A button of `duration` seconds on a menu of the scene; the menu sits at the origin.
    IntrusivePtr<MenuItemCooldown> placeButton(float duration) {
        IntrusivePtr<MenuItemCooldown> item = MenuItemCooldown::create();
        EXPECT_TRUE(item);
        // The values go in as strings through xmlLoader, so the duration is parsed from text: 10
        // arrives as "10.000000".
        for (const auto& [property, value] : {std::pair<const char*, std::string>{"imageN", normal},
                                              {"imageFill", ready},
                                              {"imageOnfill", fill},
                                              {"duration", std::to_string(duration)}})
            xmlLoader::setProperty(item.get(), property, value);
        item->setPosition(kButtonAt);
        item->setCallback([this](engine::Ref*) { ++clicks; });
        menu = engine::Menu::create();
        menu->setPosition(Vec2::ZERO);
        menu->addChild(item.get());
        scene->addChild(menu.get());
        return item;
    }

    std::string normal, ready, fill;
    // Holds the menu of the latest placeButton call. A loop must take it off the scene before
    // placing another button, because the next call overwrites this pointer.
    IntrusivePtr<engine::Menu> menu;
    int clicks = 0;
};

TEST_F(MenuItemCooldownTest, TheFastBattleSpeedPassesTheCooldownFasterInRealTime) {
    struct Case {
        float timeScale;
        float realSeconds;
        bool ready;
    };
    const Case cases[] = {
        {1.0f, 9.8f, false}, {1.0f, 10.2f, true},
        // 2.5 times as fast: 10 s of cooldown pass in 4 s.
        {2.5f, 3.8f, false}, {2.5f, 4.2f, true},
    };
    for (const Case& c : cases) {
        IntrusivePtr<MenuItemCooldown> item = placeButton(10);
        engine::Director::getInstance().getScheduler()->setTimeScale(c.timeScale);
        // With frames of 0.05 s, 3.8 s at 2.5 times the speed is 9.5 s of cooldown, still short of
        // 10, while 4.2 s is 10.5 s.
        advance(c.realSeconds);
        EXPECT_EQ(item->stateId() == MenuItemCooldown::kIdle, c.ready) << c.timeScale << " " << c.realSeconds;
        EXPECT_EQ(item->isEnabled(), c.ready);
        menu->removeFromParent();
    }
}

TEST_F(MenuItemCooldownTest, OnABattleClockTheCooldownLastsItsStepsAtAnySpeed) {
    IntrusivePtr<MenuItemCooldown> item = placeButton(1);
    BattleClock clock;
    item->runOnClock(clock);
    // Frames alone, however fast, no longer count.
    engine::Director::getInstance().getScheduler()->setTimeScale(2.5f);
    // At this time scale 2 s of frames are worth 5 s, five times the duration, so a button still
    // counting frames would be ready by now.
    advance(2.0f);
    EXPECT_EQ(item->stateId(), MenuItemCooldown::kFilling);
    const auto steps = [&clock](int count) {
        for (int step = 0; step < count; ++step) {
            clock.startStep();
            clock.endStep();
        }
    };
    // 1 s is 60 steps; the button turns ready at the step after the one that empties it.
    steps(59);
    EXPECT_EQ(item->stateId(), MenuItemCooldown::kFilling);
    // That makes 62 steps in all: 60 to empty the cooldown, one to turn ready and one to spare.
    steps(3);
    EXPECT_EQ(item->stateId(), MenuItemCooldown::kIdle);
    EXPECT_TRUE(item->isEnabled());
    clock.clear();
}

TEST_F(MenuItemCooldownTest, TheBarFillsWhileTheButtonRefills) {
    IntrusivePtr<MenuItemCooldown> item = placeButton(4);
    ASSERT_NE(item->getProgressBar(), nullptr);
    EXPECT_EQ(item->getProgressBar()->getParent(), item.get());
    advance(2.0f);
    // Half of the 4 s is 50 percent; one 0.05 s frame is worth 1.25 points, so a tolerance of 2
    // allows for a frame either way.
    EXPECT_NEAR(item->getProgressBar()->getPercentage(), 50, 2);
    EXPECT_TRUE(item->getProgressBar()->isVisible());
    EXPECT_EQ(item->getImageNormalPath(), normal);
    advance(2.1f);
    EXPECT_EQ(item->stateId(), MenuItemCooldown::kIdle);
    EXPECT_FALSE(item->getProgressBar()->isVisible());
    // The picture given as "imageFill" is the one shown when the cooldown is over; "imageN" is
    // shown while it refills.
    EXPECT_EQ(item->getImageNormalPath(), ready);
}

TEST_F(MenuItemCooldownTest, APressWhileRefillingDoesNothing) {
    IntrusivePtr<MenuItemCooldown> item = placeButton(1);
    input.tap(kButtonAt);
    // Calling activate directly skips the touch handling, so the button itself has to refuse the
    // press too.
    item->activate();
    EXPECT_EQ(clicks, 0);
    advance(1.2f);
    input.tap(kButtonAt);
    EXPECT_EQ(clicks, 1);
    // The press picked it.
    advance(0.05f);
    EXPECT_EQ(item->stateId(), MenuItemCooldown::kSelected);
}

TEST_F(MenuItemCooldownTest, RunRestartsTheFullCooldownFromAnyState) {
    // The first pass restarts a ready button, the second one that was switched off after it became
    // ready.
    for (bool switchedOff : {false, true}) {
        IntrusivePtr<MenuItemCooldown> item = placeButton(2);
        advance(2.2f);
        ASSERT_EQ(item->stateId(), MenuItemCooldown::kIdle);
        if (switchedOff) {
            item->setEnabled(false);
            advance(0.05f);
            EXPECT_EQ(item->stateId(), MenuItemCooldown::kDisabled);
        }
        item->run();
        advance(0.05f);
        EXPECT_EQ(item->stateId(), MenuItemCooldown::kFilling);
        // One frame has run since the restart, so 1.95 s of the full 2 s remain.
        EXPECT_NEAR(item->getRemaining(), 2 - 0.05f, 1e-4f);
        EXPECT_FALSE(item->isEnabled());
        menu->removeFromParent();
    }
}

}  // namespace
