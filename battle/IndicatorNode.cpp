#include "battle/IndicatorNode.h"

#include <algorithm>

namespace {
const char* const kPicture = "images/square.png";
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
    IntrusivePtr<engine::Sprite> sprite = engine::Sprite::create(kPicture);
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
