// A running board over the loop fixture data, with recording layer, accounts and notices, for the battle-loop, tower, skill and item tests.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "UnitTestSupport.h"
#include "battle/BattleNotices.h"
#include "battle/BattleStatistics.h"
#include "battle/BattleTypes.h"
#include "battle/LevelParams.h"
#include "battle/UnitWithFadeEffects.h"
#include "storage/DataBase.h"

// Writes every achievement as "name count" and every tutorial event as "tutorial name".
class RecordingNotices : public BattleNotices {
public:
    // Answers false for every event after noting it.
    bool tutorialEvent(const std::string& name) override {
        lines.push_back("tutorial " + name);
        return false;
    }
    void achievement(const std::string& name, int count) override {
        lines.push_back(name + " " + std::to_string(count));
    }
    std::vector<std::string> lines;
};

// Writes every report as one line, e.g. "level_finished 3 7 normal first".
class RecordingStatistics : public BattleStatistics {
public:
    void level_finished(int stars, int levelIndex, GameMode mode, bool firstRun) override {
        lines.push_back("level_finished " + std::to_string(stars) + " " + std::to_string(levelIndex) + " " +
                        gameModeToStr(mode) + (firstRun ? " first" : ""));
    }
    // The build, upgrade and sell reports keep only the tower's name; level and mode are dropped.
    void level_tower_build(Unit* tower, int, GameMode) override { lines.push_back("build " + tower->getName()); }
    void level_tower_upgrade(Unit* tower, int, GameMode) override { lines.push_back("upgrade " + tower->getName()); }
    void level_tower_sell(Unit* tower, int, GameMode) override { lines.push_back("sell " + tower->getName()); }
    std::vector<std::string> lines;
};

// A battle layer whose field lets towers aim.
class FieldLayer : public RecordingLayer {
public:
    engine::Size getGameArea() const override { return {1000, 1000}; }
    // Counts whole lines that match exactly, so the arguments must be part of the text searched
    // for.
    size_t count(const std::string& call) const { return static_cast<size_t>(std::count(calls.begin(), calls.end(), call)); }
};

// Holds a board ready for a test and the recorders that listen to it. A test usually places units
// with walking, calls startWaves, moves time on with step and then asks the lists, the notices or
// the lives. Without startWaves the board's frames do not start.
class BoardFixture : public UnitFixture {
protected:
    static constexpr float kStep = BattleClock::kStep;

    void SetUp() override {
        // The base comes first, so the search paths and lives set below are laid over its set-up.
        UnitFixture::SetUp();
        const std::string data = BRAKMOOR_TEST_DATA;
        engine::FileUtils::getInstance().setSearchPaths({data + "/loop/", data + "/"});
        bookBattleTypes();
        BattleNotices::install(&notices);
        BattleStatistics::install(&statistics);
        // Ten lives in the fake accounts before the board exists; lives() reads the same entry.
        accounts.money[ScoreCounter::kLives] = 10;
        // Built last, once the data paths, types and recorders are in place.
        board.emplace(layer);
    }
    void TearDown() override {
        // The board goes first, while the recorders are still installed. They are then uninstalled
        // because they are members of this fixture and would leave dangling pointers behind, and
        // the base is taken down last.
        board.reset();
        BattleNotices::install(nullptr);
        BattleStatistics::install(nullptr);
        LevelParams::reset();
        DataBase::reset();
        UnitFixture::TearDown();
    }

    // A unit of ini/units/<name>.xml walking the route, on the board.
    IntrusivePtr<Unit> walking(const std::string& name, const RoutePoints& route) {
        IntrusivePtr<Unit> unit = UnitWithFadeEffects::create("ini/units", name + ".xml");
        // The mover needs its route before move is called, and the unit joins the board already
        // walking.
        unit->getMover().setRoute(route);
        unit->move();
        board->addUnit(unit);
        return unit;
    }
    // A level lane of two points; fromX greater than toX makes units walk left.
    static RoutePoints line(float fromX, float toX, float y = 200) {
        RoutePoints points;
        points.emplace_back(engine::Vec2(fromX, y));
        points.emplace_back(engine::Vec2(toX, y));
        return points;
    }
    // The board's frames start with the first wave.
    void startWaves() { board->onStartWave(WaveInfo()); }
    void step(int frames = 1) {
        // Each frame advances by exactly one clock step, so step(60) moves the board on by 60
        // steps.
        for (int frame = 0; frame < frames; ++frame) board->advance(kStep);
    }
    // Compares addresses only, so it can be asked about a unit that the board has already let go.
    bool onBoard(const Unit* unit) const {
        const auto& units = board->getUnits();
        return std::any_of(units.begin(), units.end(), [unit](const auto& held) { return held.get() == unit; });
    }
    // Dying units are kept in a list of their own, apart from the one onBoard searches.
    bool dying(const Unit* unit) const {
        const auto& units = board->getDyingUnits();
        return std::any_of(units.begin(), units.end(), [unit](const auto& held) { return held.get() == unit; });
    }
    // Needs the full line with its count, e.g. "name 1", or "tutorial name" for an event.
    bool noticed(const std::string& line) const {
        return std::find(notices.lines.begin(), notices.lines.end(), line) != notices.lines.end();
    }
    int lives() { return accounts.money[ScoreCounter::kLives]; }

    FieldLayer layer;
    RecordingNotices notices;
    RecordingStatistics statistics;
    // Declared after the layer and recorders, so it is destroyed before them; optional delays its
    // construction until SetUp.
    std::optional<GameBoard> board;
};
