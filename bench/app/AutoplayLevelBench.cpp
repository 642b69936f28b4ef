// A whole level of 20 waves played by the built-in player through the game itself: the battle
// scene and layer, their menus and effects, the board, at the fixed step of a headless run, with
// nothing drawn. The level comes from the level generator, with none of the features it can add
// to trouble the game (see writeLevel). The rate counter gives simulated seconds per wall second.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include <pugixml.hpp>

#include "app/BattleDriver.h"
#include "app/BattleLauncher.h"
#include "app/GameApplication.h"
#include "app/SaveFolder.h"
#include "battle_ui/GameScene.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "framework/values/RandomUtils.h"
#include "tools/RandomLevel.h"

namespace {

const std::string kFolder = "/tmp/brakmoor_autoplay_level_bench";
constexpr int kWaves = 20;
// A bound on the game time, as an unattended run of the game has.
constexpr int kMaxFrames = 60 * 3600;
constexpr uint64_t kSeeds = 1000;
constexpr int kLives = 100000;

int countWaves(const tools::RandomLevel& level) {
    pugi::xml_document doc;
    doc.load_string(level.getFiles().at(level.levelFile()).c_str());
    int waves = 0;
    for (const char* section : {"waves", "waves_hard"}) {
        for (pugi::xml_node wave : doc.document_element().child(section).children()) {
            waves += !wave.attribute("dev").as_bool(false);
        }
    }
    return waves;
}

struct Played {
    int frames = 0;
    std::string result;
};

// One run of the game, as `brakmoor --headless --autoplay` plays it.
Played play(const tools::RandomLevel& level) {
    const SaveFolder save = SaveFolder::temporary();
    GameApplication app;
    // After the application is made, as the game seeds it: the same level plays the same battle.
    seedRandom(level.getBattleSeed());
    app.setFixedStep(true);
    Played played;
    app.setFirstSceneMaker([&level, &played]() -> IntrusivePtr<engine::Scene> {
        IntrusivePtr<GameScene> scene = BattleLauncher::open(level.getLevelIndex(), kGameModeNormal);
        if (!scene) return {};
        scene->onBattleFinished = [&played](const FinishLevelParams& results) {
            played.result = results.livesLeft > 0 ? "won" : "lost";
            engine::Director::getInstance().end();
        };
        return scene;
    });
    BattleDriver driver(nullptr, BattleDriver::Player::BuiltIn);
    driver.start();
    app.runHeadless(kMaxFrames, [&driver, &played] {
        driver.beforeStep();
        ++played.frames;
    });
    engine::Director::getInstance().reset();
    return played;
}

// Lives enough that the player sees every wave: the generated levels are often lost early.
bool giveLives(const tools::RandomLevel& level) {
    const std::string path = kFolder + "/" + level.levelFile();
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) return false;
    pugi::xml_node root = doc.document_element();
    for (pugi::xml_node mode : {root, root.child("normal")}) {
        if (!mode) continue;
        if (!mode.attribute("healths")) mode.append_attribute("healths");
        mode.attribute("healths") = kLives;
    }
    return doc.save_file(path.c_str());
}

// The first level (by seed) in normal mode and of 20 waves, written into the bench folder with
// lives enough for all of them. None when no seed up to the bound gives one.
std::optional<tools::RandomLevel> writeLevel(const tools::RandomLevel::Content& content) {
    tools::RandomLevel::Features plain;
    for (const std::string& name : tools::RandomLevel::Features::names()) plain.set(name, false);
    for (uint64_t seed = 1; seed < kSeeds; ++seed) {
        tools::RandomLevel level(seed, content, plain);
        if (level.isHard() || countWaves(level) != kWaves) continue;
        if (!level.write(kFolder) || !giveLives(level)) return std::nullopt;
        return level;
    }
    return std::nullopt;
}

void BM_AutoplayLevel20Waves(benchmark::State& state) {
    engine::setLogSink([](const std::string&) {});
    const tools::RandomLevel::Content content = tools::RandomLevel::Content::read(BRAKMOOR_BENCH_DATA_DIR);
    engine::FileUtils::getInstance().setResourceRoots({kFolder, BRAKMOOR_BENCH_DATA_DIR, BRAKMOOR_BENCH_CONTENT_DIR});
    const std::optional<tools::RandomLevel> level = writeLevel(content);
    if (!level) {
        engine::FileUtils::getInstance().reset();
        engine::setLogSink(nullptr);
        state.SkipWithError("no level of 20 waves could be written");
        return;
    }
    double simulated = 0;
    Played last;
    for (auto _ : state) {
        last = play(*level);
        simulated += last.frames / 60.0;
    }
    engine::FileUtils::getInstance().reset();
    engine::setLogSink(nullptr);
    state.counters["won"] = last.result == "won";
    state.counters["frames"] = last.frames;
    state.counters["sim_seconds"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.SetLabel("level " + std::to_string(level->getLevelIndex()));
}
BENCHMARK(BM_AutoplayLevel20Waves)->Unit(benchmark::kMillisecond);

}  // namespace
