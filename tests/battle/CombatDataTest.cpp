// The game's own tower, bullet and creep files in battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "CombatTestSupport.h"
#include "battle/BattleClock.h"
#include "battle/BattleTypes.h"
#include "battle/Bullet.h"
#include "battle/RoutePoint.h"
#include "battle/ScoreCounter.h"
#include "battle/WaveInfo.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr float kFrame = 0.125f;

class CombatDataTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        bookBattleTypes();
        engine::FileUtils::getInstance().setSearchPaths({BRAKMOOR_TEST_DATA "/../../../data"});
        board->onStartWave(WaveInfo());
    }
    Unit* tower(const std::string& file, const engine::Vec2& position) {
        return place(file, position, "ini/units/towers");
    }
    Unit* creep(const std::string& file, const engine::Vec2& position) { return place(file, position, "ini/units"); }
};

TEST_F(CombatDataTest, ACannonBallBurstsOverTheCreepsAroundItsTarget) {
    Unit* cannon = tower("cannon1", {400, 300});
    Unit* first = creep("grunt", {480, 300});
    Unit* neighbour = creep("grunt", {482, 300});
    Unit* far = creep("grunt", {700, 300});
    ASSERT_TRUE(cannon && first && neighbour && far);
    board->update(kFrame);
    ASSERT_EQ(board->getUnits().size(), 5u);  // the ball is in flight
    auto* ball = dynamic_cast<Bullet*>(board->getUnits().back().get());
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->getName(), "cannon_ball");
    EXPECT_EQ(ball->getPosition(), engine::Vec2(400, 348));
    for (int frame = 0; frame < 20 && first->getCurrentHealth() == 60; ++frame) board->update(kFrame);
    EXPECT_EQ(first->getCurrentHealth(), 60 - 35);
    EXPECT_EQ(neighbour->getCurrentHealth(), 60 - 35);
    EXPECT_EQ(far->getCurrentHealth(), 60);
}

// A cannon beside a road, above it, below it or at either side, fires at a grunt that walks past
// it: its balls land where the grunt was when it fired, and the burst must still catch the grunt
// there, which most of them do.
TEST_F(CombatDataTest, ACannonBesideARoadHitsAGruntWalkingPastWithMostOfItsShots) {
    const struct {
        const char* side;
        engine::Vec2 cannon;
        engine::Vec2 from;
        engine::Vec2 to;
    } cases[] = {
        {"above", {1000, 560}, {700, 500}, {1300, 500}},
        {"below", {1000, 440}, {700, 500}, {1300, 500}},
        {"left", {900, 500}, {1000, 300}, {1000, 700}},
        {"right", {1100, 500}, {1000, 700}, {1000, 300}},
    };
    accounts.setMoney(ScoreCounter::kLives, 20, false);
    for (const auto& c : cases) {
        board->clear();
        board->onStartWave(WaveInfo());
        tower("cannon1", c.cannon);
        // Held here: the grunt leaves the board at the end of its road before the damage is read.
        const IntrusivePtr<Unit> grunt(creep("grunt", c.from));
        ASSERT_TRUE(grunt);
        constexpr float kHealth = 1e6f;
        grunt->setCurrentHealth(kHealth);
        grunt->getMover().setRoute({RoutePoint(c.from), RoutePoint(c.to)});
        grunt->move();
        int shots = 0;
        bool ballInFlight = false;
        for (int step = 0; step < 60 * 30; ++step) {
            board->update(BattleClock::kStep);
            const auto& units = board->getUnits();
            const bool ball = std::any_of(units.begin(), units.end(), [](const IntrusivePtr<Unit>& unit) {
                return dynamic_cast<Bullet*>(unit.get()) != nullptr;
            });
            if (ball && !ballInFlight) ++shots;
            ballInFlight = ball;
        }
        const int hits = static_cast<int>(std::lround((kHealth - grunt->getCurrentHealth()) / 35));
        EXPECT_GE(shots, 4) << c.side;
        EXPECT_GT(hits * 4, shots * 3) << c.side << ": " << hits << " hits of " << shots << " shots";
    }
}

TEST_F(CombatDataTest, TeslaStrikesTwoCreepsAtOnceThroughArmourAndShocksThem) {
    Unit* tesla = tower("tesla1", {400, 300});
    Unit* armored = creep("armored", {450, 300});
    Unit* bat = creep("bat", {350, 300});
    ASSERT_TRUE(tesla && armored && bat);
    board->update(kFrame);
    EXPECT_FLOAT_EQ(armored->getCurrentHealth(), 120 - 38 * 0.5f - 10 * kFrame);
    EXPECT_FLOAT_EQ(bat->getCurrentHealth(), 40 - 38 - 10 * kFrame);
    EXPECT_FLOAT_EQ(armored->getEffect()->getAmount(UnitEffects::kElectro), 20);
    EXPECT_EQ(layer.effects.size(), 2u);
}

TEST_F(CombatDataTest, FreezeShardsSlowTheirTarget) {
    tower("freeze1", {400, 300});
    Unit* grunt = creep("grunt", {450, 300});
    for (int frame = 0; frame < 10 && grunt->getCurrentHealth() == 60; ++frame) board->update(kFrame);
    board->update(kFrame);
    EXPECT_LT(grunt->getCurrentHealth(), 60 - 4);  // the hit and the running ice
    EXPECT_FLOAT_EQ(grunt->getMover().getVelocity(), 40 * 0.6f);
}

}  // namespace
