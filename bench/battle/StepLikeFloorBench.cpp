// One board step of the plain-array floor's battle, built from the board's own units: towers,
// creeps walking a shared 40-point serpentine route over a 1366x768 field and bullets homing in
// on them. Creeps that reach the route's end come back at its start and towers keep firing, so
// targets keep changing and bullets keep hitting, and the load stays as it starts. The argument
// scales the 60 towers, 400 creeps and 300 bullets; the field and route are the floor's, drawn
// from the same generator.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "battle/Bullet.h"
#include "battle/ScoreCounter.h"
#include "battle/GameBoard.h"
#include "battle/UnitWithFadeEffects.h"
#include "battle/WaveInfo.h"
#include "BenchAccounts.h"
#include "BenchLayer.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "framework/loader/xmlLoader.h"
#include "framework/values/RandomUtils.h"

namespace {

const std::string kFolder = "/tmp/brakmoor_step_like_floor_bench/";
constexpr float kStep = 1.0f / 60;
// Lives are never lost (the creeps cost none), but a battle without lives is over at once.
constexpr int kLives = 20;
constexpr int kSettlingSteps = 240;

// A tower shoots one bullet at each of its 2 targets, then charges 0.15 s: that keeps about as
// many bullets in flight as the floor has (the counter says how many).
const char* const kTowerFile = R"(<unit name="tower" unittype="tower" health="100" radius="150" maxtargets="2"
    allowtargets="earth" bullet="ini/units/bullet.xml"><effects><positive damage="1"/></effects>
    <machine_unit start_state="sleep"><transitions><sleep seetarget="readyfire"/><readyfire notarget="sleep"/>
    <readyfire charge="charging"/><charging ready="readyfire"/></transitions><params>
    <state_readyfire charge_volume="1"/><state_charging duration="0.15"/></params></machine_unit></unit>)";

// Straight at the target's current place, as fast as the floor's bullets.
const char* const kBulletFile = R"(<unit name="bullet" unittype="bullet" health="1" radius="5" trajectory="line"
    steering="yes" velocity="300"><machine_unit start_state="readyfire"><transitions><readyfire die="death"/>
    <death stop="stop"/></transitions><params><state_readyfire havetarget="no"/></params></machine_unit></unit>)";

// Hits never kill it.
const char* const kCreepFile = R"(<unit name="creep" unittype="creep" unitlayer="earth" health="1000000000" lifecost="0"
    velocity="60"><machine_unit start_state="sleep"><transitions><sleep move="move"/><move stop="stop"/>
    <move die="death"/><stop move="move"/></transitions></machine_unit><mover><params>
    <allowangles value="0,45,90,135,180,225,270,315"/><thresold value="23"/></params></mover></unit>)";

// The floor's generator, so that the route, speeds, places and radii are the floor's.
class FloorRandom {
public:
    float operator()(float low, float high) {
        m_seed = m_seed * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(m_seed >> 8) * (1.0f / 16777216.0f);
    }

private:
    uint32_t m_seed = 7;
};

void prepareFolder() {
    engine::FileUtils::getInstance().createDirectory(kFolder + "ini/units");
    std::ofstream(kFolder + "ini/units/tower.xml") << kTowerFile;
    std::ofstream(kFolder + "ini/units/bullet.xml") << kBulletFile;
    std::ofstream(kFolder + "ini/units/creep.xml") << kCreepFile;
    engine::FileUtils::getInstance().setSearchPaths({kFolder});
    engine::setLogSink([](const std::string&) {});
}

void restore() {
    engine::setLogSink(nullptr);
    engine::FileUtils::getInstance().reset();
    xmlLoader::clearDocumentCache();
}

class FloorBattle {
public:
    explicit FloorBattle(int scale) : m_board(m_layer) {
        prepareFolder();
        BattleAccounts::install(&m_accounts);
        m_accounts.setMoney(ScoreCounter::kLives, kLives, false);
        seedRandom(7);
        m_board.onStartWave(WaveInfo());
        FloorRandom random;
        makeRoute(random);
        addCreeps(random, 400 * scale);
        addTowers(random, 60 * scale);
        addBullets(300 * scale);
        // The bullets placed at the start give way to those the towers fire: measured from a
        // steady load, the figure does not depend on how many steps the run takes.
        for (int frame = 0; frame < kSettlingSteps; ++frame) step();
        m_reentered = 0;
    }
    ~FloorBattle() {
        m_board.clear();
        BattleAccounts::install(nullptr);
        restore();
    }
    FloorBattle(const FloorBattle&) = delete;
    FloorBattle& operator=(const FloorBattle&) = delete;

    void step() {
        m_board.update(kStep);
        reenterCreeps();
    }

    void count(benchmark::State& state, int64_t steps) const {
        size_t bullets = 0;
        size_t targets = 0;
        for (const auto& unit : m_board.getUnits()) {
            bullets += dynamic_cast<Bullet*>(unit.get()) != nullptr;
        }
        for (const auto& tower : m_towers) targets += tower->getTargets().size();
        state.counters["bullets"] = static_cast<double>(bullets);
        state.counters["targets/tower"] = static_cast<double>(targets) / static_cast<double>(m_towers.size());
        state.counters["reentered/step"] = static_cast<double>(m_reentered) / static_cast<double>(steps);
    }

private:
    // A serpentine of 5 rows of 8 points, each point moved by up to 20 pixels.
    void makeRoute(FloorRandom& random) {
        for (int point = 0; point < 40; ++point) {
            const int row = point / 8;
            const int column = row % 2 ? 7 - point % 8 : point % 8;
            const float x = 100.0f + static_cast<float>(column) * 166 + random(-20, 20);
            const float y = 100.0f + static_cast<float>(row) * 140 + random(-20, 20);
            m_route.emplace_back(engine::Vec2(x, y));
        }
    }

    // Spread along the route in the order they are added: the first is furthest on.
    void addCreeps(FloorRandom& random, int count) {
        for (int creep = 0; creep < count; ++creep) {
            const float along = 39.0f * (static_cast<float>(count - creep) - 0.5f) / static_cast<float>(count);
            const auto next = static_cast<size_t>(1 + static_cast<int>(along));
            const float share = along - static_cast<float>(static_cast<int>(along));
            const engine::Vec2 from = m_route[next - 1].position;
            const engine::Vec2 start = from + (m_route[next].position - from) * share;
            RoutePoints rest{RoutePoint(start)};
            rest.insert(rest.end(), m_route.begin() + static_cast<long>(next), m_route.end());
            m_speeds.push_back(random(40, 80));
            addCreep(rest, m_speeds.back());
        }
    }

    void addCreep(const RoutePoints& route, float velocity) {
        IntrusivePtr<UnitWithFadeEffects> creep = UnitWithFadeEffects::create("ini/units", "creep.xml");
        creep->getMover().setDefaultVelocity(velocity);
        creep->getMover().setRoute(route);
        creep->move();
        m_board.addUnit(creep);
    }

    void addTowers(FloorRandom& random, int count) {
        for (int tower = 0; tower < count; ++tower) {
            const engine::Vec2 beside = m_route[static_cast<size_t>(tower * 40 / count)].position;
            IntrusivePtr<Unit> unit = Unit::create("ini/units", "tower.xml");
            const float x = random(-80, 80);
            const float y = random(-60, 60);
            unit->setPosition(beside + engine::Vec2(x, y));
            unit->setRadius(random(120, 220));
            m_board.addUnit(unit);
            m_towers.push_back(unit);
        }
    }

    // In flight from the towers, at creeps all over the route.
    void addBullets(int count) {
        std::vector<Unit*> creeps;
        for (const auto& unit : m_board.getUnits()) {
            if (unit->getType() == kUnitTypeCreep) creeps.push_back(unit.get());
        }
        for (int index = 0; index < count; ++index) {
            Unit* tower = m_towers[static_cast<size_t>(index) % m_towers.size()].get();
            Unit* target = creeps[static_cast<size_t>(index) * 37 % creeps.size()];
            IntrusivePtr<Bullet> bullet = Bullet::create("ini/units/bullet.xml", tower, target, 0, tower->getPosition());
            bullet->setType(kUnitTypeTower);
            m_board.addUnit(bullet);
        }
    }

    // The board takes off creeps at the end of their route; as many come back at its start, with
    // the speeds of the first ones in turn.
    void reenterCreeps() {
        const auto& units = m_board.getUnits();
        const auto walking = static_cast<size_t>(
            std::count_if(units.begin(), units.end(), [](const auto& unit) { return unit->getType() == kUnitTypeCreep; }));
        for (size_t creep = walking; creep < m_speeds.size(); ++creep) {
            addCreep(m_route, m_speeds[static_cast<size_t>(m_reentered) % m_speeds.size()]);
            ++m_reentered;
        }
    }

    BenchAccounts m_accounts;
    BenchLayer m_layer{{1366, 768}};
    GameBoard m_board;
    RoutePoints m_route;
    std::vector<IntrusivePtr<Unit>> m_towers;
    std::vector<float> m_speeds;
    int64_t m_reentered = 0;
};

void BM_StepLikeFloor(benchmark::State& state) {
    FloorBattle battle(static_cast<int>(state.range(0)));
    int64_t steps = 0;
    for (auto _ : state) {
        battle.step();
        ++steps;
    }
    battle.count(state, std::max<int64_t>(steps, 1));
}
BENCHMARK(BM_StepLikeFloor)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
