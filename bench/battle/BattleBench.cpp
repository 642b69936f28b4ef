// Battle model costs: loading a generated level (4 routes x 3 lanes of 40 points, 30 tower places,
// 20 waves), creating creeps from their unit file, one board step with walking creeps, and a full
// battle of 20 waves played to its end at a fixed step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "battle/BattleAccounts.h"
#include "battle/GameBoard.h"
#include "battle/UnitWithFadeEffects.h"
#include "battle/WaveGenerator.h"
#include "BenchAccounts.h"
#include "BenchLayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"
#include "framework/loader/xmlLoader.h"

namespace {

const std::string kFolder = "/tmp/brakmoor_battle_bench/";

// A walking creep of the kind the waves release, with a machine and a mover of eight angles. It is
// slow, so that every creep is still walking after all the frames a benchmark run steps.
const char* const kCreepFile = R"(<unit name="creep" unittype="creep" unitlayer="earth" health="100" velocity="2"
    lifecost="1"><machine_unit start_state="sleep"><transitions><sleep move="move"/><move stop="stop"/>
    <move die="death"/><stop move="move"/></transitions><params><state_death duration="0.5"/></params>
    </machine_unit><mover><params><allowangles value="0,45,90,135,180,225,270,315"/><thresold value="23"/>
    </params></mover><events><event name="on_move"/><event name="on_rotate90"/><event name="on_rotate_r"/>
    </events></unit>)";

std::string levelText() {
    std::ostringstream xml;
    xml << "<map><normal startscore='500' healths='20' star1='1' star2='10' star3='20'/><routes>";
    for (int route = 0; route < 4; ++route) {
        xml << "<route name='" << route << "' type='" << (route % 2 ? "sky" : "earth") << "'>";
        for (const char* lane : {"main", "left", "right"}) {
            xml << '<' << lane << '>';
            for (int point = 0; point < 40; ++point) {
                xml << "<p x='" << point * 25 << "' y='" << route * 100 + point << "'/>";
            }
            xml << "</" << lane << '>';
        }
        xml << "</route>";
    }
    xml << "</routes><towerplaces>";
    for (int place = 0; place < 30; ++place) xml << "<place x='" << place * 30 << "' y='300' active='yes'/>";
    xml << "</towerplaces><waves defaultdelayonewave='20'>";
    for (int wave = 0; wave < 20; ++wave) {
        xml << "<wave name='creep' count='15' delay='1.5' healthrate='1' score='10' routeindex='" << wave % 4 << "'/>";
    }
    xml << "</waves></map>";
    return xml.str();
}

// Writes the level and the creep's unit file into the bench folder and searches it alone.
void prepareFolder() {
    engine::FileUtils::getInstance().createDirectory(kFolder + "ini/maps");
    engine::FileUtils::getInstance().createDirectory(kFolder + "ini/units");
    std::ofstream(kFolder + "ini/maps/map0.xml") << levelText();
    std::ofstream(kFolder + "ini/units/creep.xml") << kCreepFile;
    engine::FileUtils::getInstance().setSearchPaths({kFolder});
    engine::setLogSink([](const std::string&) {});
}

void restore() {
    engine::setLogSink(nullptr);
    engine::FileUtils::getInstance().reset();
    xmlLoader::clearDocumentCache();
}

void BM_LoadLevel(benchmark::State& state) {
    prepareFolder();
    BenchLayer layer;
    GameBoard board(layer);
    for (auto _ : state) {
        board.clear();
        board.loadLevel(0, kGameModeNormal);
        benchmark::DoNotOptimize(board.getCreepsRoutes().data());
    }
    restore();
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMicrosecond);

// 1,000 creeps built from their (cached) unit file, as the waves build them.
void BM_CreateCreeps(benchmark::State& state) {
    prepareFolder();
    for (auto _ : state) {
        for (int creep = 0; creep < 1000; ++creep) {
            IntrusivePtr<UnitWithFadeEffects> unit = UnitWithFadeEffects::create("ini/units", "creep.xml");
            benchmark::DoNotOptimize(unit.get());
        }
    }
    restore();
}
BENCHMARK(BM_CreateCreeps)->Unit(benchmark::kMillisecond);

// One frame of the board with 500 creeps walking the level's lanes.
void BM_BoardStep500Creeps(benchmark::State& state) {
    prepareFolder();
    srand48(3);
    BenchLayer layer;
    GameBoard board(layer);
    board.loadLevel(0, kGameModeNormal);
    board.startGame();
    WaveGenerator::shared().pause();
    // The board steps its units once a wave has started.
    board.onStartWave(WaveGenerator::shared().getWaves().front());
    for (int creep = 0; creep < 500; ++creep) {
        board.createCreep("creep", static_cast<RouteSubType>(creep % 3), (creep % 2) * 2, 10, 1);
    }
    for (auto _ : state) {
        board.update(1.0f / 60);
        benchmark::DoNotOptimize(board.getUnits().data());
    }
    state.counters["creeps"] = static_cast<double>(board.getUnits().size());
    board.clear();
    restore();
}
BENCHMARK(BM_BoardStep500Creeps)->Unit(benchmark::kMicrosecond);

// A full battle: a level of two routes, 20 waves of 10 quick creeps and 12 instant-hit towers,
// played at a fixed 1/60 s step to its end, each announced wave called at once. The rate counter
// gives simulated seconds per wall second.
const char* const kRunnerFile = R"(<unit name="runner" unittype="creep" unitlayer="earth" health="120" velocity="70"
    lifecost="1"><machine_unit start_state="sleep"><transitions><sleep move="move"/><move stop="stop"/>
    <move die="death"/><stop move="move"/><stop die="death"/><death stop="stop"/></transitions><params>
    <state_death duration="0.5"/></params></machine_unit><mover><params>
    <allowangles value="0,45,90,135,180,225,270,315"/><thresold value="23"/></params></mover></unit>)";

const char* const kGunFile = R"(<unit name="gun" unittype="tower" level="1" health="100" radius="160" maxtargets="1"
    allowtargets="earth"><effects><positive damage="20"/></effects><machine_unit start_state="sleep"><transitions>
    <sleep seetarget="readyfire"/><readyfire notarget="sleep"/><readyfire charge="charging"/>
    <charging ready="readyfire"/></transitions><params><state_readyfire charge_volume="1" delay="0"/>
    <state_charging duration="0.4"/></params></machine_unit></unit>)";

std::string fullBattleLevelText() {
    std::ostringstream xml;
    xml << "<map><normal startscore='0' healths='1000' star1='1' star2='500' star3='1000'/><routes>";
    for (int route = 0; route < 2; ++route) {
        xml << "<route name='" << route << "' type='earth'>";
        for (const char* lane : {"main", "left", "right"}) {
            xml << '<' << lane << '>';
            for (int point = 0; point < 20; ++point) {
                xml << "<p x='" << 50 + point * 50 << "' y='" << 200 + route * 300 + (point % 2) * 40 << "'/>";
            }
            xml << "</" << lane << '>';
        }
        xml << "</route>";
    }
    xml << "</routes><towerplaces/><waves defaultdelayonewave='5'>";
    for (int wave = 0; wave < 20; ++wave) {
        xml << "<wave name='runner' count='10' delay='0.5' healthrate='1' score='5' routeindex='" << wave % 2 << "'/>";
    }
    xml << "</waves></map>";
    return xml.str();
}

void BM_FullBattle20Waves(benchmark::State& state) {
    prepareFolder();
    engine::FileUtils::getInstance().createDirectory(kFolder + "ini/units/towers");
    std::ofstream(kFolder + "ini/maps/map1.xml") << fullBattleLevelText();
    std::ofstream(kFolder + "ini/units/runner.xml") << kRunnerFile;
    std::ofstream(kFolder + "ini/units/towers/gun1.xml") << kGunFile;
    BenchAccounts accounts;
    BattleAccounts::install(&accounts);
    double simulated = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        srand48(7);
        BenchLayer layer({2000, 2000});
        GameBoard board(layer);
        board.loadLevel(1, kGameModeNormal);
        for (int tower = 0; tower < 12; ++tower) {
            IntrusivePtr<Unit> gun = board.buildTower("gun", 1, nullptr);
            gun->setPosition({100.0f + static_cast<float>(tower % 6) * 160, tower < 6 ? 290.0f : 590.0f});
            board.addUnit(gun);
        }
        board.startGame();
        while (!board.getIsGameFinished() && frames < 60 * 3600) {
            if (!WaveGenerator::shared().isRunning()) WaveGenerator::shared().resume();
            board.update(1.0f / 60);
            ++frames;
        }
        simulated += static_cast<double>(frames) / 60;
        frames = 0;
        state.counters["lives_left"] = board.getResults().livesLeft;
        board.clear();
    }
    state.counters["sim_seconds"] = benchmark::Counter(simulated, benchmark::Counter::kAvgIterations);
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    BattleAccounts::install(nullptr);
    restore();
}
BENCHMARK(BM_FullBattle20Waves)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
