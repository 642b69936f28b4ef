// Shared set-up of the combat tests: a board on a recording layer and units placed on it.
#pragma once

#include <memory>

#include "UnitTestSupport.h"
#include "battle/GameBoard.h"
#include "battle/Unit.h"
#include "battle/mlEffect.h"

// A recording layer with a playing field, which notes the hit effects in a list of their own.
class CombatLayer : public RecordingLayer {
public:
    void createEffect(Unit* shooter, Unit* target, const std::string& effect) override {
        effects.push_back(static_cast<engine::Node*>(shooter)->getName() + ">" +
                          static_cast<engine::Node*>(target)->getName() + " " + effect);
    }
    engine::Size getGameArea() const override { return gameArea; }

    std::vector<std::string> effects;
    engine::Size gameArea{2048, 2048};
};

class CombatFixture : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        board = std::make_unique<GameBoard>(layer);
    }
    void TearDown() override {
        // Targets and credited units refer to each other; clear them so nothing is left behind.
        // A copy, since clearing a dying unit finishes its death, which takes it off the board.
        const std::vector<IntrusivePtr<Unit>> units = board->getUnits();
        for (const auto& unit : units) unit->clear();
        for (const auto& unit : kept) unit->clear();
        kept.clear();
        board.reset();
        UnitFixture::TearDown();
    }

    // A unit of ini/units/combat (or the folder given) at the position, on the board.
    Unit* place(const std::string& name, const engine::Vec2& position, const std::string& folder = "ini/units/combat") {
        IntrusivePtr<Unit> unit = Unit::create(folder, name + ".xml");
        EXPECT_TRUE(unit) << name;
        if (!unit) return nullptr;
        unit->setPosition(position);
        board->addUnit(unit);
        return unit.get();
    }
    // Keeps a unit off the board for the whole test.
    Unit* keep(IntrusivePtr<Unit> unit) {
        kept.push_back(unit);
        return unit.get();
    }
    static mlEffect& effect(Unit* unit) { return *unit->getEffect(); }

    CombatLayer layer;
    std::unique_ptr<GameBoard> board;
    std::vector<IntrusivePtr<Unit>> kept;
};
