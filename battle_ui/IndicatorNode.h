// The health bar over a unit: a green strip over a red one, shortened as the unit's health falls.
#pragma once

#include "engine/core/IntrusivePtr.h"
#include "engine/scene/Node.h"
#include "engine/sprites/Sprite.h"

class Unit;

// Named "health_indicator"; the battle layer has one made for every unit (Unit's health
// indicator factory), and the unit keeps it as a child.
class IndicatorNode : public engine::Node {
public:
    static constexpr float kIndicatorWidth = 30;
    static constexpr float kIndicatorHeight = 4;

    static IntrusivePtr<IndicatorNode> create() { return make_intrusive<IndicatorNode>(); }
    // A hidden bar that follows the unit's health from now on.
    static IntrusivePtr<IndicatorNode> listenTo(Unit& unit);
    bool init() override;
    const char* typeName() const override { return "IndicatorNode"; }

    // p is clamped to 0..1 and sets the share of the bar shown green.
    void setProgress(float p);
    float getProgress() const { return m_progress; }

private:
    IntrusivePtr<engine::Sprite> strip(const engine::Color3B& color, int z);
    // The share of the maximum health left (a maximum of 0 counts as 1); the bar shows only
    // while the unit is neither empty nor at its full default health x rate.
    void showHealth(float current, float fullHealth, float maximum);

    IntrusivePtr<engine::Sprite> m_foreground;
    float m_progress = 1;
};
