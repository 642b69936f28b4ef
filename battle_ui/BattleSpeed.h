// The battle's speed, normal or fast. It is the scheduler's time scale only while the battle is
// on stage, so every other screen runs at normal speed, and the score panel's speed buttons
// offer the speed not chosen.
#pragma once

#include "engine/scene/Node.h"

class BattleSpeed {
public:
    static constexpr float kFastRate = 2.5f;

    // `battle` tells whether the battle is on stage.
    explicit BattleSpeed(const engine::Node& battle) : m_battle(battle) {}
    BattleSpeed(const BattleSpeed&) = delete;
    BattleSpeed& operator=(const BattleSpeed&) = delete;
    // Leaves the scheduler at normal speed.
    ~BattleSpeed();

    float rate() const { return m_rate; }
    // Keeps the rate, shows the button of the other speed and applies the rate while on stage.
    void setRate(float rate);
    // Applies the rate when the battle comes on stage, normal speed when it leaves.
    void onStage(bool on) const;
    // Normal speed at once, the buttons left as they are: the battle is over.
    void reset();

private:
    void showSpeedButtons() const;

    const engine::Node& m_battle;
    float m_rate = 1.0f;
};
