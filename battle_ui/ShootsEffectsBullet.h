// The splash where a bullet lands: an eleven-frame animation near the target that removes itself when played.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/sprites/Sprite.h"

class ShootsEffectsBullet : public engine::Sprite {
public:
    static constexpr int kFrames = 11;
    static constexpr float kDuration = 0.5f;

    static IntrusivePtr<ShootsEffectsBullet> create(const engine::Vec2& target) {
        return make_intrusive<ShootsEffectsBullet>(target);
    }
    using engine::Sprite::init;
    // Scattered up to 25 across and 8 up or down from the target.
    bool init(const engine::Vec2& target);
    const char* typeName() const override { return "ShootsEffectsBullet"; }
};
