// The game. Until the title and map screens exist it opens the level of --level (0 without it)
// and prints a one-line JSON summary of the run at the end.
//
//   brakmoor [--data DIR]... [--level N] [--hard] [--autoplay] [--headless]
//            [--screenshot DIR] [--seed N] [--frames N]
//
// --headless opens no window and draws nothing; without --frames it stops after
// kHeadlessFrames steps until the battle decides when a run ends.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "app/LaunchOptions.h"
#include "app/LevelPreviewScene.h"
#include "app/RunSummary.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

constexpr int kHeadlessFrames = 600;

int runWindowed(GameApplication& app, const LaunchOptions& options) {
    engine::DesktopApplication::Options window;
    window.window.title = "Brakmoor";
    window.frames = options.frames;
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

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<LaunchOptions> parsed = LaunchOptions::parse(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!parsed) {
        std::fprintf(stderr, "brakmoor: %s\n%s\n", error.c_str(), LaunchOptions::usage());
        return 2;
    }
    const LaunchOptions& options = *parsed;
    engine::FileUtils::getInstance().setResourceRoots(options.resourceRoots());

    GameApplication app;
    if (options.seed) srand48(*options.seed);
    const GameMode mode = options.hard ? kGameModeHard : kGameModeNormal;
    app.setFirstSceneMaker([&options, mode] { return LevelPreviewScene::create(options.level, mode); });
    if (options.autoplay) engine::log("brakmoor: --autoplay waits for the battle screen; the level only runs");
    if (options.headless && !options.screenshotDir.empty())
        engine::log("brakmoor: --headless draws nothing, so --screenshot writes no pictures");

    RunSummary summary(options.level, mode);
    summary.start();
    int status = options.headless ? app.runHeadless(options.frames > 0 ? options.frames : kHeadlessFrames)
                                  : runWindowed(app, options);
    std::printf("%s\n", summary.json().c_str());
    engine::Director::getInstance().reset();
    return status;
}
