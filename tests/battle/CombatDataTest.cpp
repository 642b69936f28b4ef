// The game's own tower, bullet and creep files in battle.
#include <gtest/gtest.h>

#include "CombatTestSupport.h"
#include "battle/Bullet.h"
#include "battle/WaveInfo.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr float kFrame = 0.125f;

class CombatDataTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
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
