/*
 * Checks how a unit shows running elemental effects as a colour pulse, and how its effects object
 * drives speed and health. The fixture loads a flyer and swaps in scripted effects whose numbers
 * each test sets. Apart from the check of the default tints, the tests then advance the creep in
 * quarter-second frames and read back colour, shown element (-1 for none), velocity or health.
 */
#include <gtest/gtest.h>

#include "UnitTestSupport.h"
#include "battle/UnitWithFadeEffects.h"

namespace {

// Effects with element amounts set by the test; everything at resistance 1 unless changed.
class ScriptedEffects : public UnitEffects {
public:
    void load(const pugi::xml_node&) override {}
    void update(float) override {}
    float getMoveRate() const override { return moveRate; }
    float takeDamageOverTime(float dt) override { return damagePerSecond * dt; }
    float getDamageTimeLeft() const override { return timeLeft; }
    float getAmount(Element element) const override { return amounts[element]; }
    float getResistance(Element element) const override { return resistances[element]; }

    float moveRate = 1;
    float damagePerSecond = 0;
    float timeLeft = 5;
    float amounts[3] = {0, 0, 0};
    float resistances[3] = {1, 1, 1};
};

class UnitWithFadeEffectsTest : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        creep = UnitWithFadeEffects::create("ini/units", "flyer.xml");
        ASSERT_TRUE(creep);
        auto owned = std::make_unique<ScriptedEffects>();
        // The next line gives ownership to the creep, so the raw pointer is taken before the move;
        // it is valid only while the creep keeps these effects.
        effects = owned.get();
        creep->setEffects(std::move(owned));
    }
    IntrusivePtr<UnitWithFadeEffects> creep;
    ScriptedEffects* effects = nullptr;
};

TEST_F(UnitWithFadeEffectsTest, ReadsItsTintsWithDefaults) {
    EXPECT_EQ(creep->getTint(UnitEffects::kFire), engine::Color3B(0xFF, 0x80, 0));
    EXPECT_EQ(creep->getTint(UnitEffects::kIce), engine::Color3B(0, 0xFF, 0xFF));
    EXPECT_EQ(creep->getTint(UnitEffects::kElectro), engine::Color3B(0xFF, 0xFF, 0));
}

TEST_F(UnitWithFadeEffectsTest, AnActiveElementPulsesFromWhiteToItsTint) {
    effects->amounts[UnitEffects::kIce] = 3;
    // One pulse lasts a second, half of it towards the tint and half back to white. Ice has no
    // red, so red runs 127 (127.5 cut off), 0, 127, 255 while green and blue stay at 255.
    const struct {
        float dt;
        engine::Color3B color;
    } frames[] = {{0.25f, {127, 255, 255}}, {0.25f, {0, 255, 255}}, {0.25f, {127, 255, 255}}, {0.25f, {255, 255, 255}}};
    for (const auto& frame : frames) {
        creep->update(frame.dt);
        EXPECT_EQ(creep->getColor(), frame.color);
        EXPECT_EQ(creep->getShownTint(), UnitEffects::kIce);
    }
}

TEST_F(UnitWithFadeEffectsTest, ElementsShowOnlyAtFullResistanceWithTimeLeft) {
    const struct {
        float timeLeft;
        float amount;
        float resistance;
        int shown;
    } cases[] = {{5, 2, 1, UnitEffects::kFire}, {0, 2, 1, -1}, {5, 0, 1, -1}, {5, 2, 0.5f, -1}};
    // The cases share one creep, so the second also proves that a pulse already under way is cut
    // short and the colour returns to white at once.
    for (const auto& c : cases) {
        effects->timeLeft = c.timeLeft;
        effects->amounts[UnitEffects::kFire] = c.amount;
        effects->resistances[UnitEffects::kFire] = c.resistance;
        creep->update(0.25f);
        EXPECT_EQ(creep->getShownTint(), c.shown) << c.timeLeft << " " << c.amount << " " << c.resistance;
        if (c.shown < 0) {
            EXPECT_EQ(creep->getColor(), engine::Color3B(255, 255, 255));
        }
    }
}

TEST_F(UnitWithFadeEffectsTest, SeveralElementsTakeTurnsOnePulseEach) {
    effects->amounts[UnitEffects::kFire] = 1;
    effects->amounts[UnitEffects::kElectro] = 1;
    std::vector<int> shown;
    // Twelve frames make three pulses of four frames. Ice has amount 0 and is passed over.
    for (int frame = 0; frame < 12; ++frame) {
        creep->update(0.25f);
        if (shown.empty() || shown.back() != creep->getShownTint()) shown.push_back(creep->getShownTint());
    }
    EXPECT_EQ(shown, (std::vector<int>{UnitEffects::kFire, UnitEffects::kElectro, UnitEffects::kFire}));
}

TEST_F(UnitWithFadeEffectsTest, EffectsSetTheVelocityAndDamageOverTime) {
    effects->moveRate = 0.5f;
    effects->damagePerSecond = 8;
    creep->update(0.25f);
    EXPECT_EQ(creep->getMover().getVelocity(), 40);  // half of 80
    // One frame costs 8 * 0.25 = 2 health, from 40 down to 38.
    EXPECT_EQ(creep->getCurrentHealth(), 38);
}

}  // namespace
