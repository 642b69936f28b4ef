// The game. Until the title and map screens exist it opens the battle of --level (0 without it)
// and prints a one-line JSON summary of the run at the end.
//
//   brakmoor [--data DIR]... [--level N] [--hard] [--autoplay] [--headless]
//            [--screenshot DIR] [--seed N] [--frames N] [--record FILE] [--replay FILE]
//
// --record writes the seed, the save document the battle starts from, every tap of the built-in
// player with its frame and a state hash every 60 frames; --replay plays such a file back (its
// level, mode, seed and save) and fails when a hash differs.
//
// --save-dir DIR (or BRAKMOOR_SAVE_DIR) names the folder of the save files. Without it, runs
// with --autoplay, --record or --screenshot, and every --replay, use a fresh temporary folder
// that is removed at the end; other runs use the player's own ($XDG_DATA_HOME/brakmoor).
//
// --headless opens no window and draws nothing; with --screenshot it draws offscreen and writes
// DIR/wave_<n>.png when wave n starts and DIR/end.png once the result window shows. A headless
// or autoplayed run ends when the battle's result is known (or after --frames steps); a
// person's run ends when the result window is closed.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/LaunchOptions.h"
#include "app/BattleDriver.h"
#include "app/BattleLauncher.h"
#include "app/BattleScreenshots.h"
#include "app/InputLog.h"
#include "app/RunSummary.h"
#include "app/SaveFolder.h"
#include "battle/WaveGenerator.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

// Fills the summary from the battle's result.
void recordResult(RunSummary& summary, const FinishLevelParams& results) {
    summary.result = results.livesLeft > 0 ? "won" : "lost";
    summary.stars = results.stars;
    summary.livesLeft = results.livesLeft;
    summary.silverEarned = results.silverEarned;
    summary.silverSpent = results.silverSpentOnTowers;
    summary.waves = static_cast<int>(WaveGenerator::shared().getWaveIndex());
    if (GameLayer* layer = GameLayer::getInstance()) {
        summary.creepsKilled = layer->getKilledCreeps();
        summary.towersBuilt = layer->getTowersBuilt();
    }
}

// Draws into a window, or offscreen for a headless run that takes screenshots. With `shots` the
// run pictures wave starts and the end itself.
int runWindowed(GameApplication& app, const LaunchOptions& options, BattleScreenshots* shots) {
    engine::DesktopApplication::Options window;
    window.window.title = "Brakmoor";
    window.frames = options.frames;
    window.fixedStep = options.headless;
    if (shots) window.onFrameDrawn = [&app, shots](int) { shots->frameDrawn(app); };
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

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<LaunchOptions> parsed = LaunchOptions::parse(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!parsed) {
        std::fprintf(stderr, "brakmoor: %s\n%s\n", error.c_str(), LaunchOptions::usage());
        return 2;
    }
    LaunchOptions options = *parsed;
    engine::FileUtils::getInstance().setResourceRoots(options.resourceRoots());

    std::optional<InputLog> replay;
    if (!options.replayFile.empty()) {
        replay = InputLog::read(options.replayFile, &error);
        if (!replay) {
            std::fprintf(stderr, "brakmoor: %s\n", error.c_str());
            return 2;
        }
        options.level = replay->level;
        options.hard = replay->hard;
        options.seed = replay->seed;
        options.autoplay = true;
    }
    // Before anything reads the save (and before the seed), so the battle starts from it.
    const SaveFolder saveFolder = openSaveFolder(options);
    if (replay && !replay->saveDocument.empty()) SaveFolder::writeDocument(replay->saveDocument);
    InputLog record;
    if (!options.recordFile.empty()) {
        record.saveDocument = SaveFolder::readDocument();
        options.autoplay = true;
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
    if (options.seed) srand48(*options.seed);
    const GameMode mode = options.hard ? kGameModeHard : kGameModeNormal;

    RunSummary summary(options.level, mode);
    app.setFirstSceneMaker([&options, &summary, &shots, mode, unattended]() -> IntrusivePtr<engine::Scene> {
        IntrusivePtr<GameScene> scene = BattleLauncher::open(options.level, mode);
        if (!scene) return {};
        scene->onBattleFinished = [&summary, &shots, unattended](const FinishLevelParams& results) {
            recordResult(summary, results);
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
    if (replay) {
        driver.emplace(*replay);
    } else if (options.autoplay) {
        driver.emplace(options.recordFile.empty() ? nullptr : &record);
    }
    if (driver) driver->start();
    summary.start();
    const bool draws = !options.headless || shots;
    int status = draws ? runWindowed(app, options, shots ? &*shots : nullptr) : app.runHeadless(options.frames);
    if (!options.recordFile.empty()) {
        record.seed = *options.seed;
        record.level = options.level;
        record.hard = options.hard;
        if (!record.save(options.recordFile)) engine::log("brakmoor: cannot write %s", options.recordFile.c_str());
    }
    if (replay) {
        std::fprintf(stderr, "brakmoor: replay checked %d state hashes, %d differ\n", driver->getHashesChecked(),
                     driver->getHashMismatches());
        if (driver->getHashMismatches() != 0 || driver->getHashesChecked() == 0) status = 1;
    }
    driver.reset();
    std::printf("%s\n", summary.json().c_str());
    engine::Director::getInstance().reset();
    return status;
}
