// Combat costs: one board step of a stress battle with 60 towers (instant, bullet and sector),
// 400 walking creeps under fire, ice and slowdown, and 300 bullets in flight.
#include <benchmark/benchmark.h>

#include <fstream>

#include "battle/Bullet.h"
#include "battle/ScoreCounter.h"
#include "battle/GameBoard.h"
#include "battle/UnitWithFadeEffects.h"
#include "battle/WaveInfo.h"
#include "battle/mlEffect.h"
#include "BenchAccounts.h"
#include "BenchLayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/core/Log.h"
#include "framework/loader/xmlLoader.h"

namespace {

const std::string kFolder = "/tmp/brakmoor_combat_bench/";

const char* const kTowerMachine = R"(<machine_unit start_state="sleep"><transitions><sleep seetarget="readyfire"/>
    <readyfire notarget="sleep"/><readyfire charge="charging"/><charging ready="readyfire"/></transitions>
    <params><state_readyfire charge_volume="1"/><state_charging duration="%CHARGE%"/></params></machine_unit>)";

std::string towerFile(const std::string& attributes, const std::string& charge) {
    std::string machine = kTowerMachine;
    machine.replace(machine.find("%CHARGE%"), 8, charge);
    return "<unit unittype='tower' health='100' radius='220' allowtargets='earth' " + attributes +
           "><effects><positive damage='5' fireRate='2' fireTime='3'/></effects>" + machine + "</unit>";
}

// Bullets crawl, so that every one fired at the start is still in flight.
const char* const kBulletFile = R"(<unit name="bolt" unittype="bullet" health="1" radius="5" trajectory="line"
    velocity="0.01"><machine_unit start_state="readyfire"><transitions><readyfire die="death"/><death stop="stop"/>
    </transitions><params><state_readyfire havetarget="no"/><state_death duration="0.1"/></params></machine_unit></unit>)";

const char* const kCreepFile = R"(<unit name="creep" unittype="creep" unitlayer="earth" health="1000000000"
    velocity="2"><machine_unit start_state="sleep"><transitions><sleep move="move"/><move stop="stop"/>
    <move die="death"/><stop move="move"/></transitions></machine_unit><mover><params>
    <allowangles value="0,45,90,135,180,225,270,315"/><thresold value="23"/></params></mover></unit>)";

void prepareFolder() {
    engine::FileUtils::getInstance().createDirectory(kFolder + "ini/units");
    std::ofstream(kFolder + "ini/units/instant.xml") << towerFile("name='instant' maxtargets='2'", "0.5");
    std::ofstream(kFolder + "ini/units/sector.xml")
        << towerFile("name='sector' maxtargets='1' damagebysector='yes' sectorangle='45'", "0.5");
    // Each bullet tower fires 15 bullets once and then charges for the rest of the run.
    std::ofstream(kFolder + "ini/units/bullet.xml")
        << towerFile("name='bullet' maxtargets='15' bullet='ini/units/bolt.xml'", "3000");
    std::ofstream(kFolder + "ini/units/bolt.xml") << kBulletFile;
    std::ofstream(kFolder + "ini/units/creep.xml") << kCreepFile;
    engine::FileUtils::getInstance().setSearchPaths({kFolder});
    engine::setLogSink([](const std::string&) {});
}

void restore() {
    engine::setLogSink(nullptr);
    engine::FileUtils::getInstance().reset();
    xmlLoader::clearDocumentCache();
}

// A creep walking a short lane, with long fire, ice and a slowdown running on it.
void addCreep(GameBoard& board, int index, const mlEffect& frost) {
    IntrusivePtr<UnitWithFadeEffects> creep = UnitWithFadeEffects::create("ini/units", "creep.xml");
    const engine::Vec2 start(40 + static_cast<float>(index % 40) * 32, 60 + static_cast<float>(index / 40) * 64);
    creep->getMover().setRoute({RoutePoint(start), RoutePoint(start + engine::Vec2(400, 0))});
    creep->move();
    creep->getEffect()->applyEffects(frost);
    board.addUnit(creep);
}

// The stress battle: 60 towers of the three kinds, 400 creeps under fire, ice and slowdown, and
// the 300 bullets the bullet towers fire in the first frames.
class StressBattle {
public:
    StressBattle() : m_board(m_layer) {
        prepareFolder();
        // With lives the battle goes on: without them it is over at its first step and aims at nothing.
        BattleAccounts::install(&m_accounts);
        m_accounts.setMoney(ScoreCounter::kLives, 20, false);
        srand48(11);
        m_board.onStartWave(WaveInfo());
        const char* const kinds[] = {"instant", "sector", "bullet"};
        for (int tower = 0; tower < 60; ++tower) {
            IntrusivePtr<Unit> unit = Unit::create("ini/units", std::string(kinds[tower % 3]) + ".xml");
            unit->setPosition({60 + static_cast<float>(tower % 15) * 85, 90 + static_cast<float>(tower / 15) * 160});
            m_board.addUnit(unit);
        }
        mlEffect frost;
        frost.positive.fireRate = 0.5f;
        frost.positive.fireTime = 1e6f;
        frost.positive.iceRate = 0.5f;
        frost.positive.iceTime = 1e6f;
        frost.positive.velocityRate = 0.5f;
        frost.positive.velocityTime = 1e6f;
        for (int creep = 0; creep < 400; ++creep) addCreep(m_board, creep, frost);
        for (int frame = 0; frame < 3; ++frame) m_board.update(1.0f / 60);
    }
    ~StressBattle() {
        m_board.clear();
        BattleAccounts::install(nullptr);
        restore();
    }
    GameBoard& board() { return m_board; }
    void count(benchmark::State& state) const {
        size_t bullets = 0;
        for (const auto& unit : m_board.getUnits()) bullets += dynamic_cast<Bullet*>(unit.get()) != nullptr;
        state.counters["units"] = static_cast<double>(m_board.getUnits().size());
        state.counters["bullets"] = static_cast<double>(bullets);
    }

private:
    BenchAccounts m_accounts;
    BenchLayer m_layer{{1366, 768}};
    GameBoard m_board;
};

void BM_CombatStressStep(benchmark::State& state) {
    StressBattle battle;
    for (auto _ : state) {
        battle.board().update(1.0f / 60);
        benchmark::DoNotOptimize(battle.board().getUnits().data());
    }
    battle.count(state);
}
BENCHMARK(BM_CombatStressStep)->Unit(benchmark::kMicrosecond);

// The target refresh alone, the all-pairs part of the step.
void BM_CombatTargetRefresh(benchmark::State& state) {
    StressBattle battle;
    for (auto _ : state) {
        battle.board().refreshTargetsForTowers();
        benchmark::DoNotOptimize(battle.board().getUnits().data());
    }
    battle.count(state);
}
BENCHMARK(BM_CombatTargetRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
