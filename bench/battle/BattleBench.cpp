// Level loading: a generated level of 4 routes x 3 lanes of 40 points, 30 tower places and 20 waves.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "battle/GameBoard.h"
#include "battle/GameLayerInterface.h"
#include "battle/UnitMaker.h"
#include "battle/WaveGenerator.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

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

class NoUnits : public UnitMaker {
public:
    IntrusivePtr<engine::Node> createUnit(const std::string&) override { return {}; }
    void applyDescription(engine::Node*, const pugi::xml_node&) override {}
    UnitLayer getLayer(engine::Node*) override { return kUnitLayerEarth; }
    UnitLayer getLayerByName(const std::string&) override { return kUnitLayerEarth; }
    void setCreepValues(engine::Node*, unsigned, float) override {}
    void moveAlong(engine::Node*, const RoutePoints&) override {}
};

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

void BM_LoadLevel(benchmark::State& state) {
    const std::string folder = "/tmp/brakmoor_battle_bench/";
    engine::FileUtils::getInstance().createDirectory(folder + "ini/maps");
    std::ofstream(folder + "ini/maps/map0.xml") << levelText();
    engine::FileUtils::getInstance().setSearchPaths({folder});
    engine::setLogSink([](const std::string&) {});
    SilentLayer layer;
    NoUnits units;
    GameBoard board(layer, units);
    for (auto _ : state) {
        board.clear();
        board.loadLevel(0, kGameModeNormal);
        benchmark::DoNotOptimize(board.getCreepsRoutes().data());
    }
    engine::setLogSink(nullptr);
    engine::FileUtils::getInstance().reset();
}
BENCHMARK(BM_LoadLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
