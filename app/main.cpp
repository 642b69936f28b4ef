// The game. It starts at the title screen and the campaign map; --level N opens that battle
// directly instead and prints a one-line JSON summary of the run at the end.
//
//   brakmoor [--data DIR]... [--level N | --islands N] [--hard] [--autoplay [basic|smart]] [--headless]
//            [--screenshot DIR] [--seed N] [--frames N] [--speed X] [--record FILE] [--replay FILE]
//            [--save-dir DIR] [--max-game-seconds N] [--simulated-ads] [--platform-selftest] [--help]
//
// --record writes the seed, the save document the battle starts from, the frame size, every tap
// of the built-in player (with --autoplay) or else every input of the person at the window
// (touches, mouse, wheel, keys) with its frame, and a state hash every 60 battle steps; --replay
// plays such a file back (its level, mode, seed, save and frame size, so the same design width)
// and fails when a hash differs. Frames in the file are those of the normal speed, one battle
// step each.
//
// --speed sets the battle's time rate from its start, as the fast button does (2.5); a replay
// at another speed than its recording still reaches the same states.
//
// --save-dir DIR (or BRAKMOOR_SAVE_DIR) names the folder of the save files. Without it, runs
// with --autoplay, --record or --screenshot, and every --replay, use a fresh temporary folder
// that is removed at the end; other runs use the player's own ($XDG_DATA_HOME/brakmoor).
//
// --simulated-ads shows a simulated rewarded video (an overlay counting down 5 s, with a Close
// button) where the desktop would say that no ads are available; --platform-selftest requests
// one rewarded video once the first scene runs and a notification 10 s later, each outcome in
// the log.
//
// --headless opens no window and draws nothing; with --screenshot it draws offscreen and writes
// DIR/wave_<n>.png when wave n starts and DIR/end.png once the result window shows. Only the
// frames pictured are drawn; the others are stepped and walked as drawn ones, so the game goes
// exactly as when it draws them all. A headless or autoplayed run ends when the battle's result
// is known, after --frames steps, or after --max-game-seconds of game time (and as much wall
// time, when it draws): result "timeout". A person's run ends when the result window is closed.
// A headless run needs --autoplay, --frames or --replay, or nothing would end it.
//
// --record FILE and --replay FILE work for such a campaign run too: the file says "campaign",
// pins the wall clock and keeps the state hashes battle by battle.
//
// --autoplay without --level plays the campaign through its screens: title, map, each island and
// every level of ini/levels.xml in order in normal mode (a lost battle is played again, up to three times),
// then the same in hard mode (played, not required). It prints each battle's JSON line and a
// final line {"campaign":"done"|"failed","stars":{"normal":[...],"hard":[...]},"battles":N,
// "wall_seconds":S}. With --screenshot DIR it pictures each screen it passes. --islands N plays
// the levels of the first N islands only, in both modes.
//
// Exit status: 0 done, 1 a replay that differs, no first screen or a campaign that failed,
// 2 a command line, level or content that cannot run (one line says why), 3 stopped by the time
// bound (of the run, or of a screen of the campaign).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/LaunchOptions.h"
#include "app/BattleDriver.h"
#include "app/BattleLauncher.h"
#include "app/BattleScreenshots.h"
#include "app/CampaignPlayer.h"
#include "app/InputLog.h"
#include "app/LaunchCheck.h"
#include "app/PlatformSelfTest.h"
#include "app/RunSummary.h"
#include "app/SaveFolder.h"
#include "app/Watchdog.h"
#include "campaign/CampaignLevels.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"
#include "framework/core/PlatformBridge.h"
#include "framework/values/RandomUtils.h"
#include "engine/render/GLView.h"
#include "services/Clock.h"
#include "storage/UserData.h"
#include "services/DesktopPlatformBridge.h"
#include "services/PlatformSettings.h"

namespace {

// Draws into a window, or offscreen for a headless run that takes screenshots. With `shots` the
// run pictures wave starts and the end itself; `frameSize` (when set) is the window's fixed
// size, `onInput` hears the person's input.
int runWindowed(GameApplication& app, const LaunchOptions& options, BattleScreenshots* shots,
                const engine::Size& frameSize, engine::InputInjector::Listener onInput, std::function<void()> beforeStep) {
    engine::DesktopApplication::Options window;
    window.window.title = "Brakmoor";
    if (frameSize.width > 0 && frameSize.height > 0) {
        window.window.width = int(frameSize.width);
        window.window.height = int(frameSize.height);
        window.window.resizable = false;
    }
    window.onInput = std::move(onInput);
    window.beforeStep = std::move(beforeStep);
    window.frames = options.frames;
    window.fixedStep = options.headless;
    if (shots) {
        // Unseen, only the frames pictured are drawn; a window shows every frame.
        const bool unseen = options.headless;
        window.drawsFrame = [shots, unseen](int) { return shots->frameStepped() || !unseen; };
        window.onFrameDrawn = [&app, shots](int) { shots->frameDrawn(app); };
    }
    if (!options.screenshotDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.screenshotDir, error);
        // Interactive runs take pictures with F12; counted runs write the last frame here.
        if (options.frames > 0) window.screenshotPath = options.screenshotDir + "/end.png";
    }
    int status = app.run(window);
    if (status == 0 && !window.screenshotPath.empty())
        engine::log("brakmoor: screenshot written to %s", window.screenshotPath.c_str());
    return status;
}

SaveFolder openSaveFolder(const LaunchOptions& options) {
    if (options.usesTemporarySave()) return SaveFolder::temporary();
    if (!options.saveDir.empty()) return SaveFolder::named(options.saveDir);
    return {};
}

// Exit statuses besides 0 (done) and 1 (a replay that differs).
constexpr int kExitRefused = 2;
constexpr int kExitTimeout = 3;

int refuse(const std::string& reason) {
    std::fprintf(stderr, "brakmoor: %s\n", reason.c_str());
    return kExitRefused;
}

// The replay, the built-in player or the recording of a person (`recording` without autoplay),
// started; none for a person's plain run.
void startDriver(std::optional<BattleDriver>& driver, const std::optional<InputLog>& replay,
                 const LaunchOptions& options, InputLog* recording) {
    if (replay) {
        driver.emplace(*replay);
    } else if (options.autoplay) {
        driver.emplace(recording, options.smartAutoplay ? BattleDriver::Player::SmartBuiltIn : BattleDriver::Player::BuiltIn);
    } else if (recording) {
        driver.emplace(recording, BattleDriver::Player::Person);
    }
    if (driver) driver->start();
}

// Stops an unattended run as "timeout" after its game time and, when it draws, its wall time.
void startWatchdog(std::optional<Watchdog>& watchdog, const LaunchOptions& options, bool draws, RunSummary& summary) {
    watchdog.emplace(options.maxGameSeconds, draws ? options.maxGameSeconds : 0, [&summary] {
        summary.recordProgress();
        summary.result = "timeout";
        engine::Director::getInstance().end();
    });
    // A frame that never returns: the JSON line as far as it got, then the end.
    watchdog->guardAgainstStalls(
        [&summary] {
            summary.result = "timeout";
            std::printf("%s\n", summary.json().c_str());
        },
        kExitTimeout);
    watchdog->start();
}

void saveRecording(InputLog& record, const LaunchOptions& options) {
    record.seed = *options.seed;
    record.level = *options.level;
    record.hard = options.hard;
    if (!record.save(options.recordFile)) engine::log("brakmoor: cannot write %s", options.recordFile.c_str());
}

// 1 when a hash differed or none could be compared.
int replayStatus(const BattleDriver& driver) {
    std::fprintf(stderr, "brakmoor: replay checked %d state hashes, %d differ\n", driver.getHashesChecked(),
                 driver.getHashMismatches());
    return driver.getHashMismatches() != 0 || driver.getHashesChecked() == 0 ? 1 : 0;
}

bool storedFullScreen() { return Singlton<UserData>::shared().get<bool>("use_fullscreen", true); }

// The game from its title: a person's run, or with --autoplay the whole campaign played by the
// built-in player.
// What a campaign run records (the seed, the save, the wall clock, the frame size and each
// battle's hashes) or replays; the wall clock stays pinned to the recorded one throughout.
struct CampaignLog {
    std::optional<InputLog> record;
    const InputLog* replay = nullptr;
};

// Every level the campaign holds is played, island after island, or those of the first
// --islands N islands.
CampaignPlayer::Limits campaignLimits(const LaunchOptions& options) {
    CampaignPlayer::Limits limits;
    limits.levels = CampaignLevels::levelCount();
    if (options.islands) limits.levels = std::min(limits.levels, *options.islands * CampaignLevels::kLevelsPerIsland);
    return limits;
}

void pinClock(long long seconds) {
    if (seconds > 0) Clock::setSource([seconds] { return seconds; });
}

int runCampaign(LaunchOptions options, const InputLog* replay) {
    const SaveFolder saveFolder = openSaveFolder(options);
    CampaignLog log;
    log.replay = replay;
    if (replay) {
        if (!replay->saveDocument.empty()) SaveFolder::writeDocument(replay->saveDocument);
        options.seed = replay->seed;
        options.autoplay = true;
        pinClock(replay->clock);
    } else if (!options.recordFile.empty()) {
        log.record.emplace();
        log.record->campaign = true;
        log.record->saveDocument = SaveFolder::readDocument();
        if (!options.seed) options.seed = static_cast<long>(std::time(nullptr));
        log.record->seed = *options.seed;
        log.record->clock = Clock::now();
        pinClock(log.record->clock);
    }
    const bool pictures = options.autoplay && !options.screenshotDir.empty();
    if (pictures && options.headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    GameApplication app;
    if (options.seed) seedRandom(*options.seed);
    if (replay) app.setHeadlessFrameSize(replay->frameSize);
    std::optional<CampaignPlayer> player;
    if (options.autoplay) {
        player.emplace(campaignLimits(options), [](const std::string& line) { std::printf("%s\n", line.c_str()); },
                       pictures ? options.screenshotDir : std::string());
        if (log.record) player->setRecord(&*log.record);
        player->setReplay(replay);
        player->start();
    }
    const auto wallStart = std::chrono::steady_clock::now();
    const bool draws = !options.headless || pictures;
    int status = 0;
    if (draws) {
        engine::DesktopApplication::Options window;
        window.window.title = "Brakmoor";
        if (replay && replay->frameSize.width > 0 && replay->frameSize.height > 0) {
            window.window.width = int(replay->frameSize.width);
            window.window.height = int(replay->frameSize.height);
            window.window.resizable = false;
        }
        window.frames = options.frames;
        window.fixedStep = options.headless;
        // A person's game opens as the settings say (full screen unless switched off there);
        // F11 toggles it and stores the new mode there.
        window.window.fullScreen = !options.autoplay && !options.headless && storedFullScreen();
        if (player) window.onFrameDrawn = [&app, &player](int) { player->frameDrawn(app); };
        // Unseen, only the frames pictured are drawn: the game steps the same either way.
        if (player && options.headless) window.drawsFrame = [&player](int) { return player->wantsPicture(); };
        // A counted run keeps its last frame.
        if (options.frames > 0 && !options.screenshotDir.empty()) window.screenshotPath = options.screenshotDir + "/end.png";
        status = app.run(window);
    } else {
        status = app.runHeadless(options.frames);
    }
    if (player) {
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        std::printf("%s\n", player->finalLine(wall).c_str());
        // A run cut short by --frames is no failure.
        if (player->hasTimedOut()) {
            status = kExitTimeout;
        } else if (!player->getFailure().empty() || (!player->isFinished() && options.frames == 0)) {
            status = 1;
        }
        if (replay) {
            std::fprintf(stderr, "brakmoor: replay checked %d state hashes, %d differ\n", player->getHashesChecked(),
                         player->getHashMismatches());
            if (player->getHashMismatches() != 0 || player->getHashesChecked() == 0) status = 1;
        }
    }
    if (log.record) {
        if (const engine::GLView* view = engine::Director::getInstance().getOpenGLView()) log.record->frameSize = view->getFrameSize();
        if (!log.record->save(options.recordFile)) engine::log("brakmoor: cannot write %s", options.recordFile.c_str());
    }
    player.reset();
    Clock::setSource(nullptr);
    engine::Director::getInstance().reset();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<LaunchOptions> parsed = LaunchOptions::parse(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!parsed) return refuse(error + "\n" + LaunchOptions::usage());
    LaunchOptions options = *parsed;
    if (options.help) {
        std::printf("%s\n", LaunchOptions::usage());
        return 0;
    }
    if (std::string reason = LaunchCheck::resourceRoots(options.resourceRoots()); !reason.empty()) return refuse(reason);
    engine::FileUtils::getInstance().setResourceRoots(options.resourceRoots());

    // The platform self-test runs over the battle of level 0, as before the title existed.
    if (options.platformSelftest && !options.level) options.level = 0;
    if (!options.level && options.replayFile.empty()) {
        if (!options.recordFile.empty() && !options.autoplay)
            return refuse("--record without --level records the campaign of the built-in player: it needs --autoplay");
        return runCampaign(options, nullptr);
    }

    std::optional<InputLog> replay;
    if (!options.replayFile.empty()) {
        replay = InputLog::read(options.replayFile, &error);
        if (!replay) return refuse(error);
        if (replay->campaign) return runCampaign(options, &*replay);
        options.level = replay->level;
        options.hard = replay->hard;
        options.seed = replay->seed;
        options.autoplay = true;
    }
    const GameMode mode = options.hard ? kGameModeHard : kGameModeNormal;
    if (std::string reason = LaunchCheck::level(*options.level, mode); !reason.empty()) return refuse(reason);

    // Before anything reads the save (and before the seed), so the battle starts from it.
    const SaveFolder saveFolder = openSaveFolder(options);
    if (replay && !replay->saveDocument.empty()) SaveFolder::writeDocument(replay->saveDocument);
    InputLog record;
    if (!options.recordFile.empty()) {
        record.saveDocument = SaveFolder::readDocument();
        if (!options.seed) options.seed = static_cast<long>(std::time(nullptr));
    }

    // A run without a person in front of it stops once the result is known.
    const bool unattended = options.headless || options.autoplay;
    // An unattended run with --screenshot pictures its wave starts and its end; headless, it
    // draws them offscreen.
    std::optional<BattleScreenshots> shots;
    if (unattended && !options.screenshotDir.empty()) {
        if (options.headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        shots.emplace(options.screenshotDir);
    }

    GameApplication app;
    if (options.seed) seedRandom(*options.seed);
    app.setFixedStep(options.fixedStep());
    // The desktop's own bridge to links, analytics, notifications and videos, before the
    // launch starts the services on it.
    if (options.simulatedAds) PlatformSettings::shared().setSimulatedVideo(true);
    DesktopPlatformBridge bridge(DesktopPlatformBridge::optionsFromSettings(options.fixedStep()));
    setPlatformBridge(&bridge);
    PlatformSelfTest selfTest;

    RunSummary summary(*options.level, mode);
    app.setFirstSceneMaker([&options, &summary, &shots, mode, unattended]() -> IntrusivePtr<engine::Scene> {
        IntrusivePtr<GameScene> scene = BattleLauncher::open(*options.level, mode);
        if (!scene) return {};
        scene->getGameLayer()->setGameTimeRate(options.speed);
        scene->onBattleFinished = [&summary, &shots, unattended](const FinishLevelParams& results) {
            summary.recordResult(results);
            // With screenshots the run ends once the result window is pictured.
            if (shots) {
                shots->battleFinished();
            } else if (unattended) {
                engine::Director::getInstance().end();
            }
        };
        scene->onExitBattle = [] { engine::Director::getInstance().end(); };
        return scene;
    });

    std::optional<BattleDriver> driver;
    InputLog* recording = options.recordFile.empty() ? nullptr : &record;
    startDriver(driver, replay, options, recording);
    if (replay) app.setHeadlessFrameSize(replay->frameSize);
    engine::InputInjector::Listener onInput;
    if (recording && !options.autoplay) onInput = [&driver](const engine::InputInjector::Input& input) { driver->hear(input); };
    summary.start();
    const bool draws = !options.headless || shots;
    std::optional<Watchdog> watchdog;
    if (unattended) startWatchdog(watchdog, options, draws, summary);
    // The self-test starts once the first scene runs, so that a simulated video has a scene to cover.
    std::function<void()> beforeStep = [&driver, &selfTest, &options] {
        if (options.platformSelftest && engine::Director::getInstance().getRunningScene()) selfTest.start();
        if (driver) driver->beforeStep();
    };
    int status = draws ? runWindowed(app, options, shots ? &*shots : nullptr, replay ? replay->frameSize : engine::Size(),
                                     std::move(onInput), beforeStep)
                       : app.runHeadless(options.frames, beforeStep);
    // A run stopped by --frames tells how far the battle got.
    if (summary.result == "none") summary.recordProgress();
    if (recording) saveRecording(record, options);
    if (replay && replayStatus(*driver) != 0) status = 1;
    if (watchdog && watchdog->hasExpired()) status = kExitTimeout;
    driver.reset();
    std::printf("%s\n", summary.json().c_str());
    // The simulated video's thread and overlay go before the director takes the scenes down.
    bridge.stopVideo();
    engine::Director::getInstance().reset();
    setPlatformBridge(nullptr);
    return status;
}
