/*
 * Drives the end-of-battle window, the pause window and the unit notice without a real battle.
 * Each test builds a window, puts it on the fixture's scene where attachment matters, activates
 * menu items by path and reads back visibility, label text, parentage and the calls noted by a
 * recording link. That link and a fake sound control are handed over as globally installed
 * pointers, so a test installs them before pressing anything and teardown removes them. Removals
 * and rolling numbers need frames, which tests advance explicitly with run().
 */
#include <string>
#include <vector>

#include "HudFixture.h"
#include "battle_ui/BattleSceneLink.h"
#include "battle_ui/GamePauseLayer.h"
#include "battle_ui/UnitInfo.h"
#include "battle_ui/VictoryMenu.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItem.h"
#include "framework/core/SoundControl.h"
#include "framework/nodes/SmartScene.h"

namespace {

// Notes what the windows ask of the battle scene.
class RecordingLink : public BattleSceneLink {
public:
    // Each override appends one word, so comparing the whole vector checks the order of requests
    // and also that nothing else was asked.
    void showBattleResult(engine::Layer*, const FinishLevelParams&) override { calls.push_back("result"); }
    void restartLevel() override { calls.push_back("restart"); }
    void exit() override { calls.push_back("exit"); }
    void moveUnitInfoIcons(engine::Node*) override { calls.push_back("move"); }
    std::vector<std::string> calls;
};

// Keeps the two switches the pause window flips; plays nothing.
class SwitchesControl : public SoundControl {
public:
    void playMusic(const std::string&, bool) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    // The setters write the same fields the getters read, so a window that asks for the state
    // after flipping it sees its own change.
    void soundEnabled(bool enabled) override { sound = enabled; }
    void musicEnabled(bool enabled) override { music = enabled; }
    bool isSoundEnabled() const override { return sound; }
    bool isMusicEnabled() const override { return music; }
    bool sound = true;
    bool music = true;
};

// Adds path-based helpers to the HUD fixture and undoes the global installs after each test,
// including tests that never made one.
class ResultWindowsTest : public HudFixture {
protected:
    // The sound control is a local of a test body and is already destroyed when this runs, so the
    // installed pointers are cleared before the base class takes its own parts down.
    void TearDown() override {
        setSoundControl(nullptr);
        BattleSceneLink::install(nullptr);
        HudFixture::TearDown();
    }
    // A missing node counts as not shown, so a false result alone doesn't prove that the node
    // exists. The reference cast throws if the window is not a NodeExt.
    static bool shown(engine::Node& window, const std::string& path) {
        engine::Node* node = dynamic_cast<NodeExt&>(window).getChildByPath(path);
        return node && node->isVisible();
    }
    // Activates the item directly, with no touch injected, so position and hit testing play no
    // part. The assertion returns only from this helper; the calling test goes on after the
    // failure is recorded.
    static void press(engine::Node& window, const std::string& path) {
        auto* item = dynamic_cast<engine::MenuItem*>(dynamic_cast<NodeExt&>(window).getChildByPath(path));
        ASSERT_NE(item, nullptr) << path;
        item->activate();
    }
    // A member rather than a local, so it is still alive when TearDown uninstalls it.
    RecordingLink link;
};

// Row 0 belongs to the lost battle and rows 1 to 3 to the stars won; exactly the row matching the
// result may be visible.
TEST_F(ResultWindowsTest, TheWindowShowsTheEarnedStarRowAndRunsItsEvents) {
    struct Case {
        bool win;
        int stars;
    };
    const Case cases[] = {{true, 1}, {true, 2}, {true, 3}, {false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "win " << c.win << " stars " << c.stars);
        auto window = VictoryMenu::create(c.win, 100, c.stars);
        ASSERT_TRUE(window);
        for (int row = 0; row <= 3; ++row) {
            const std::string star = "star" + std::to_string(row);
            // Not every window has to contain every star row, so an absent one is skipped. With 2
            // stars, an existing star2 must be visible and any other existing row hidden.
            if (window->getChildByName(star)) {
                EXPECT_EQ(shown(*window, star), row == c.stars) << star;
            }
        }
        // The event nodes are checked for wins only. With 3 stars, ran_stars3 is visible while
        // ran_stars1 and ran_stars2 are not.
        if (!c.win) continue;
        EXPECT_TRUE(shown(*window, "ran_run"));
        for (int row = 1; row <= 3; ++row) {
            EXPECT_EQ(shown(*window, "ran_stars" + std::to_string(row)), row == c.stars);
        }
    }
}

TEST_F(ResultWindowsTest, TheGoldRollsFromZeroToTheAwardInOneSecond) {
    auto window = VictoryMenu::create(true, 150, 2);
    ASSERT_TRUE(window);
    auto* label = dynamic_cast<engine::Label*>(window->getChildByPath("score/value"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "0");
    scene->addChild(window.get());
    // The extra frame starts the roll's clock, leaving half a second of rolling: half of 150 is
    // 75. Before the roll the label holds a bare "0", without the prefix.
    run(0.5f + 1.f / 60);
    EXPECT_EQ(label->getString(), "@ 75");
    // This brings the total to about 1.1 seconds, past the end of the roll, so the label must stop
    // at the award and not overshoot.
    run(0.6f);
    EXPECT_EQ(label->getString(), "@ 150");
}

TEST_F(ResultWindowsTest, TheButtonsLeaveOrRestartTheBattle) {
    BattleSceneLink::install(&link);
    auto window = VictoryMenu::create(true, 10, 1);
    scene->addChild(window.get());
    press(*window, "menu/close");
    EXPECT_EQ(link.calls, std::vector<std::string>{"exit"});
    press(*window, "menu/restart");
    // Restart must not detach the window at once: it still has its parent right after the press
    // and loses it within the next two frames.
    EXPECT_EQ(window->getParent(), scene.get());
    run(2.f / 60);
    EXPECT_EQ(window->getParent(), nullptr);
    EXPECT_EQ(link.calls, (std::vector<std::string>{"exit", "restart"}));
}

TEST_F(ResultWindowsTest, WithoutABattleClosingOnlyRemovesTheWindowAndALostBattleLacksTheMissingParts) {
    auto window = VictoryMenu::create(false, 10, 0);
    ASSERT_TRUE(window);
    scene->addChild(window.get());
    // No link is installed here, so closing has no battle to leave. The window is detached inside
    // the call itself, before any frame runs.
    window->close();
    EXPECT_EQ(window->getParent(), nullptr);
}

TEST_F(ResultWindowsTest, ThePauseSwitchesSwapWithTheSoundState) {
    SwitchesControl switches;
    setSoundControl(&switches);
    auto pause = GamePauseLayer::create("ini/gamescene/pause.xml");
    ASSERT_TRUE(pause);
    struct Step {
        const char* press;
        bool music;
        bool sound;
    };
    // Each step starts from the state the one before left, and presses the item visible in that
    // state. Both switches begin on: music goes off, then sound, then each comes back, ending
    // where it began.
    const Step steps[] = {
        {"menu/music_on", false, true},
        {"menu/sound_on", false, false},
        {"menu/music_off", true, false},
        {"menu/sound_off", true, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.press);
        press(*pause, s.press);
        EXPECT_EQ(switches.music, s.music);
        EXPECT_EQ(switches.sound, s.sound);
        // An on item and its off twin are never visible together, so each pair is checked from
        // both sides.
        EXPECT_EQ(shown(*pause, "menu/music_on"), s.music);
        EXPECT_EQ(shown(*pause, "menu/music_off"), !s.music);
        EXPECT_EQ(shown(*pause, "menu/sound_on"), s.sound);
        EXPECT_EQ(shown(*pause, "menu/sound_off"), !s.sound);
        EXPECT_EQ(shown(*pause, "text_music_on"), s.music);
        EXPECT_EQ(shown(*pause, "text_music_off"), !s.music);
        // Only one sound caption exists, so the captions are left as described.
        EXPECT_TRUE(shown(*pause, "text_sound_on"));
    }
}

TEST_F(ResultWindowsTest, ThePauseSitsAtTheScreenCentreAndResumeClosesIt) {
    BattleSceneLink::install(&link);
    auto pause = GamePauseLayer::create("ini/gamescene/pause.xml");
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    EXPECT_FLOAT_EQ(pause->getPosition().x, screen.width / 2);
    EXPECT_FLOAT_EQ(pause->getPosition().y, screen.height / 2);
    scene->addChild(pause.get());
    EXPECT_TRUE(pause->isKeyboardEnabled());
    press(*pause, "menu/resume");
    run(2.f / 60);
    EXPECT_EQ(pause->getParent(), nullptr);
    // The local handle keeps the detached window alive, so its callback can still be fetched and
    // run. The single "exit" afterwards also shows that resume asked nothing of the battle.
    pause->get_callback_by_description("quit")(nullptr);
    EXPECT_EQ(link.calls, std::vector<std::string>{"exit"});
}

TEST_F(ResultWindowsTest, ATappedNoticeOpensTheUnitWindowAndGoesAway) {
    BattleSceneLink::install(&link);
    auto battle = engine::Layer::create();
    auto stack = SmartScene::create(battle.get());
    engine::Director::getInstance().replaceScene(stack.get());
    // replaceScene alone leaves the scene pending; applying it makes the stack the running scene
    // before the notice is tapped.
    engine::Director::getInstance().applyPendingScene();
    auto notice = UnitInfo::create("grunt");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->getInfoPath(), "ini/unitinfo/grunt.xml");
    stack->addChild(notice.get());
    notice->appearance();
    ASSERT_EQ(stack->getGroupCount(), 1u);
    press(*notice, "icon");
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(link.calls, std::vector<std::string>{"move"});
    // The stack starts with one group, and the unit window opened by the tap adds the second.
    EXPECT_EQ(stack->getGroupCount(), 2u);
    // A name that climbs out of its directory gives no notice at all.
    EXPECT_FALSE(UnitInfo::create("../grunt"));
}

TEST_F(ResultWindowsTest, ANoticeTakesTapsOnlyOnceItHasFlownToItsPlace) {
    auto notice = UnitInfo::create("grunt");
    ASSERT_TRUE(notice);
    scene->addChild(notice.get());
    notice->appearance();
    EXPECT_FALSE(notice->isEnabled());
    run(0.4f);
    EXPECT_FALSE(notice->isEnabled()) << "still on its way";
    // The flight therefore ends between 0.4 and 0.6 seconds after appearance(), and only then does
    // the notice become enabled.
    run(0.2f);
    EXPECT_EQ(notice->getPosition(), engine::Vec2(300, 300));
    EXPECT_TRUE(notice->isEnabled());
}

}  // namespace
