// The health bar over a unit: a green strip over a red one, shortened as health falls.
#pragma once

#include "engine/IntrusivePtr.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

class IndicatorNode : public engine::Node {
public:
    static constexpr float kIndicatorWidth = 30;
    static constexpr float kIndicatorHeight = 4;

    static IntrusivePtr<IndicatorNode> create() { return make_intrusive<IndicatorNode>(); }
    bool init() override;
    const char* typeName() const override { return "IndicatorNode"; }

    // p is clamped to 0..1 and sets the share of the bar shown green.
    void setProgress(float p);
    float getProgress() const { return m_progress; }

private:
    IntrusivePtr<engine::Sprite> strip(const engine::Color3B& color, int z);

    IntrusivePtr<engine::Sprite> m_foreground;
    float m_progress = 1;
};
