// Battle model costs: loading a generated level (4 routes x 3 lanes of 40 points, 30 tower places,
// 20 waves), creating creeps from their unit file, and one board step with walking creeps.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "battle/GameBoard.h"
#include "battle/GameLayerInterface.h"
#include "battle/UnitWithFadeEffects.h"
#include "battle/WaveGenerator.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/xmlLoader.h"

namespace {

class SilentLayer : public GameLayerInterface {
public:
    void loadLevel(int, const pugi::xml_node&) override {}
    void excludeTower(const std::string&) override {}
    void addTowerPlace(const TowerPlaseDef&) override {}
    void startGame() override {}
    void onStartGame() override {}
    void createRoutesMarkers(const RoutePoints&, UnitLayer) override {}
    void createIconForWave(const RoutePoints&, const WaveInfo&, UnitLayer, const std::vector<std::string>&,
                           float) override {}
    void onStartWave(const WaveInfo&) override {}
    void onCreateUnit(engine::Node*) override {}
    void addObject(engine::Node*, int) override {}
    void removeObject(engine::Node*) override {}
    void createAddMoneyNode(int, int, const engine::Vec2&, bool) override {}
};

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
    SilentLayer layer;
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
    SilentLayer layer;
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

}  // namespace

BENCHMARK_MAIN();
