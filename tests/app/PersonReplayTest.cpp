// A person's play of the first level of the game's own data recorded the way a window hands it
// over (before each frame, frames of uneven length) in a 4:3 window, then replayed from the log
// alone at the recorded frame size: the same design width, and every state hash must match.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "AppTestSupport.h"
#include "app/AutoPlayer.h"
#include "app/BattleDriver.h"
#include "app/BattleLauncher.h"
#include "app/GameApplication.h"
#include "app/InputLog.h"
#include "app/LaunchOptions.h"
#include "engine/input/InputInjector.h"
#include "engine/render/GLView.h"
#include "framework/values/RandomUtils.h"

namespace {

using app_test::AppTest;

constexpr long kSeed = 5;
constexpr int kFrames = 2400;

class PersonReplayTest : public AppTest {
protected:
    // Level 0 from a fresh save and the seed, not yet launched.
    void prepare(GameApplication& app, int run) {
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setResourceRoots(LaunchOptions().resourceRoots());
        files.setWritablePath((m_dir / ("save" + std::to_string(run))).string());
        seedRandom(kSeed);
        app.setFirstSceneMaker([] { return IntrusivePtr<engine::Scene>(BattleLauncher::open(0, kGameModeNormal)); });
    }

    // What a person does besides the taps: a drag over the field, a pinch, a wheel turn and
    // the back key (which opens the pause window; the taps close it again).
    static void gestures(engine::InputInjector& window, int frame) {
        if (frame == 300) window.touchBegan(0, {600, 400});
        if (frame > 300 && frame < 320) window.touchMoved(0, {600.f + float(frame - 300) * 4, 400});
        if (frame == 320) window.touchEnded(0);
        if (frame == 500) window.touchesBegan({{0, {500, 400}}, {1, {700, 400}}});
        if (frame == 510) window.touchesMoved({{0, {450, 400}}, {1, {750, 400}}});
        if (frame == 520) window.touchesEnded({{0, {450, 400}}, {1, {750, 400}}});
        if (frame == 700) window.scroll(0, -1, {683, 384});
        if (frame == 900) window.keyTap(engine::KeyCode::BACK);
    }
};

TEST_F(PersonReplayTest, AReplayReproducesEveryHashOfAPersonsTouchesKeysAndWheel) {
    InputLog log;
    {
        GameApplication app;
        prepare(app, 1);
        app.setHeadlessFrameSize({1024, 768});
        BattleDriver recorder(&log, BattleDriver::Player::Person);
        recorder.start();
        engine::InputInjector window;
        window.setListener([&recorder](const engine::InputInjector::Input& input) { recorder.hear(input); });
        // The person taps where the built-in player would, between the frames as a window does.
        AutoPlayer person([&window](const engine::Vec2& point) { window.tap(point); });
        app.applicationDidFinishLaunching();
        // A window's frames do not all last 1/60 s.
        const float lengths[] = {1.f / 60, 1.f / 30, 1.f / 90, 1.f / 45};
        for (int frame = 1; frame <= kFrames; ++frame) {
            person.step();
            gestures(window, frame);
            engine::Director::getInstance().tick(lengths[frame % 4]);
        }
        ASSERT_GT(person.getTaps(), 10);
    }
    GlobalStateReset::resetAll();
    const auto read = InputLog::parse(log.write(), nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->frameSize.width, 1024);
    {
        GameApplication app;
        prepare(app, 2);
        app.setHeadlessFrameSize(read->frameSize);
        BattleDriver replayer(*read);
        replayer.start();
        // At 1/60 s a frame the replay needs more frames to reach the recording's last hash.
        app.runHeadless(int(read->hashes.back().frame) + 1, [&replayer] { replayer.beforeStep(); });
        EXPECT_EQ(engine::Director::getInstance().getOpenGLView()->getDesignResolutionSize().width, 1024);
        EXPECT_GT(read->hashes.size(), 30u);
        EXPECT_EQ(replayer.getHashesChecked(), int(read->hashes.size()));
        EXPECT_EQ(replayer.getHashMismatches(), 0);
    }
}

}  // namespace
