#include "battle_ui/IndicatorNode.h"

#include <algorithm>
#include <cstdint>

#include "battle/Unit.h"
#include "framework/resources/ImageLookup.h"

namespace {
// The game atlas's white pixel, the same atlas as the creeps': bars between creeps then keep
// the creeps' batch whole.
const char* const kPicture = "game::square.png";
}

bool IndicatorNode::init() {
    if (!Node::init()) return false;
    setName("health_indicator");
    strip(engine::Color3B(220, 0, 0), 0);
    m_foreground = strip(engine::Color3B(0, 192, 0), 1);
    return true;
}

// The picture is one pixel; without it the strip is an empty sprite that still carries its scale.
IntrusivePtr<engine::Sprite> IndicatorNode::strip(const engine::Color3B& color, int z) {
    IntrusivePtr<engine::Sprite> sprite = createImageSprite(kPicture);
    if (!sprite) sprite = engine::Sprite::create();
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setScaleX(kIndicatorWidth);
    sprite->setScaleY(kIndicatorHeight);
    sprite->setColor(color);
    addChild(sprite.get(), z);
    return sprite;
}

void IndicatorNode::setProgress(float p) {
    m_progress = std::clamp(p, 0.0f, 1.0f);
    m_foreground->setScaleX(kIndicatorWidth * m_progress);
}

IntrusivePtr<IndicatorNode> IndicatorNode::listenTo(Unit& unit) {
    IntrusivePtr<IndicatorNode> bar = create();
    if (!bar) return {};
    bar->setVisible(false);
    // The unit notifies only while it lives and drops this listener with the bar, so the raw
    // unit is safe here; the bar is held, so a listener never outlives it.
    Unit* owner = &unit;
    const auto key = reinterpret_cast<std::intptr_t>(bar.get());
    unit.healthObserver().add(key, [owner, bar](float current, float fullHealth) {
        bar->showHealth(current, fullHealth, owner->getHealth());
    });
    return bar;
}

void IndicatorNode::showHealth(float current, float fullHealth, float maximum) {
    setProgress(current / (maximum == 0 ? 1 : maximum));
    setVisible(current > 0 && current < fullHealth);
}
