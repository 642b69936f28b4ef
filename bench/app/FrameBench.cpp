// CPU time of one full frame of a stress battle drawn offscreen: level 5 with a tower on every
// place, about 400 creeps along its three roads and bullets and effects in flight; each frame is
// the director's step (the battle layer's board step, actions, effects) plus drawing and the wait
// for the GPU. The CPU column is the main thread's; `draw_calls` are the last frame's, and
// `materials` how many different textures, blends and programs they used: the fewest draw calls
// the frame could have.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/BattleLauncher.h"
#include "app/GameApplication.h"
#include "app/SaveFolder.h"
#include "battle/BattleAccounts.h"
#include "battle/Bullet.h"
#include "battle/GameBoard.h"
#include "battle/TowerPlace.h"
#include "battle/WaveGenerator.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ContextGLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLevel = 5;
constexpr float kStep = 1.f / 60;
constexpr int kCreeps = 400;
constexpr int kWarmUpFrames = 300;
// Creeps this much stronger than the level's own survive the warm-up under every tower.
constexpr float kCreepHealthRate = 8;
const std::vector<std::string> kTowers{"cannon", "freeze", "mortar", "scorp", "tesla"};
const std::vector<std::string> kEarthCreeps{"grunt", "runner", "armored"};

// The game launched into the battle of the level, drawing into an offscreen window.
struct OffscreenBattle {
    // The battle reads and writes a save of its own, never the player's.
    SaveFolder saveFolder = SaveFolder::temporary();
    GameApplication app;
    engine::ContextGLView* view = nullptr;
    engine::Renderer renderer;

    bool open() {
        engine::FileUtils::getInstance().setResourceRoots({BRAKMOOR_BENCH_DATA_DIR, BRAKMOOR_BENCH_CONTENT_DIR});
        engine::GLWindow::Options options;
        options.vsync = false;
        if (!app.getWindow().open(options)) return false;
        auto owned = std::make_unique<engine::ContextGLView>();
        view = owned.get();
        engine::Director& director = engine::Director::getInstance();
        director.setOpenGLView(std::move(owned));
        director.setRenderer(&renderer);
        view->setFrameSize(app.getWindow().getDrawableSize());
        if (!renderer.initGL()) return false;
        app.setFirstSceneMaker([] { return IntrusivePtr<engine::Scene>(BattleLauncher::open(kLevel, kGameModeNormal)); });
        app.applicationDidFinishLaunching();
        director.tick(kStep);
        return GameLayer::getInstance() != nullptr;
    }

    void frame() {
        engine::Director::getInstance().tick(kStep);
        drawFrame();
    }

    void drawFrame() {
        renderer.drawScene(engine::Director::getInstance().getRunningScene(), *view);
        glFinish();
    }

    ~OffscreenBattle() {
        engine::Director& director = engine::Director::getInstance();
        director.setRenderer(nullptr);
        director.reset();
    }
};

// A tower on every place, every second one raised to level 3.
void buildTowers(GameLayer& layer) {
    GameBoard& board = layer.getGameBoard();
    const std::vector<IntrusivePtr<TowerPlace>> places = layer.getTowerPlaces();
    for (size_t i = 0; i < places.size(); ++i) {
        layer.setSelectedTowerPlaces(places[i].get());
        IntrusivePtr<Unit> tower = board.createTower(kTowers[i % kTowers.size()]);
        for (int level = 2; tower && i % 2 == 0 && level <= 3; ++level) tower = board.upgradeTower(tower.get());
    }
    layer.resetSelectedPlace();
}

// Creeps spread over the first two thirds of every lane of every road, bats on the sky road.
void spawnCreeps(GameBoard& board) {
    const std::vector<TripleRoute>& routes = board.getCreepsRoutes();
    for (int i = 0; i < kCreeps; ++i) {
        const TripleRoute& route = routes[size_t(i) % routes.size()];
        const RoutePoints& lane = route.lane(i / int(routes.size()) % 3);
        if (lane.size() < 2) continue;
        const size_t point = size_t(drand48() * double(lane.size() * 2 / 3));
        const std::string& name = route.layer == kUnitLayerSky ? std::string("bat") : kEarthCreeps[size_t(i) % kEarthCreeps.size()];
        board.createCreep(name, lane, lane[point].position, 1, kCreepHealthRate);
    }
}

// Bullets fly as units of the tower side, so they are told apart by their class.
size_t countBullets(const GameBoard& board) {
    size_t count = 0;
    for (const IntrusivePtr<Unit>& unit : board.getUnits()) count += dynamic_cast<const Bullet*>(unit.get()) != nullptr;
    return count;
}

size_t countOfType(const GameBoard& board, UnitType type) {
    size_t count = 0;
    for (const IntrusivePtr<Unit>& unit : board.getUnits()) count += unit->getType() == type;
    return count;
}

size_t countMaterials(const std::vector<engine::Renderer::Batch>& batches) {
    std::vector<engine::QuadMaterial> seen;
    for (const engine::Renderer::Batch& batch : batches)
        if (std::find(seen.begin(), seen.end(), batch.material) == seen.end()) seen.push_back(batch.material);
    return seen.size();
}

double millisecondsBetween(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

void BM_StressBattleFrame(benchmark::State& state) {
    OffscreenBattle battle;
    if (!battle.open()) {
        state.SkipWithError("no GL window or no battle");
        return;
    }
    // The application seeds the generator with the time; the battle is set up from a fixed seed.
    srand48(5);
    GameLayer& layer = *GameLayer::getInstance();
    GameBoard& board = layer.getGameBoard();
    BattleAccounts::shared().change(ScoreCounter::kSilver, 10000000, false);
    BattleAccounts::shared().change(ScoreCounter::kLives, 100000, false);
    buildTowers(layer);
    // The first wave waits for the player, who calls it at once; that starts the battle.
    for (int frame = 0; frame < kWarmUpFrames && !board.isGameStarted(); ++frame) {
        if (!WaveGenerator::shared().isRunning()) layer.startWave(nullptr, 0, 0);
        battle.frame();
    }
    spawnCreeps(board);
    for (int frame = 0; frame < kWarmUpFrames; ++frame) battle.frame();

    double stepMs = 0, drawMs = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        engine::Director::getInstance().tick(kStep);
        const Clock::time_point drawn = Clock::now();
        battle.drawFrame();
        stepMs += millisecondsBetween(start, drawn);
        drawMs += millisecondsBetween(drawn, Clock::now());
    }
    const double frames = double(state.iterations());
    state.counters["step_ms"] = stepMs / frames;
    state.counters["draw_ms"] = drawMs / frames;
    state.counters["units"] = double(board.getUnits().size());
    state.counters["creeps"] = double(countOfType(board, kUnitTypeCreep));
    state.counters["bullets"] = double(countBullets(board));
    state.counters["towers"] = double(countOfType(board, kUnitTypeTower)) - state.counters["bullets"];
    state.counters["dying"] = double(board.getDyingUnits().size());
    state.counters["objects"] = double(layer.getObjectsNode()->getChildrenCount());
    state.counters["draw_calls"] = double(battle.renderer.getDrawCalls());
    state.counters["materials"] = double(countMaterials(battle.renderer.getLastBatches()));
}
BENCHMARK(BM_StressBattleFrame)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
