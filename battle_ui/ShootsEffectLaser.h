// A laser beam from the shooter to the target: a red bar that flashes in and out in 0.2 s and then removes itself.
#pragma once

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Vec2.h"
#include "engine/sprites/Sprite.h"

class Unit;

class ShootsEffectLaser : public engine::Sprite {
public:
    static constexpr float kLifetime = 0.2f;
    // The beam ends this high above the target's position, at its body.
    static constexpr float kTargetHeight = 20;

    // `offset` is where the beam leaves the shooter, from its position.
    static IntrusivePtr<ShootsEffectLaser> create(Unit* shooter, Unit* target, const engine::Vec2& offset) {
        return make_intrusive<ShootsEffectLaser>(shooter, target, offset);
    }
    using engine::Sprite::init;
    bool init(Unit* shooter, Unit* target, const engine::Vec2& offset);
    void update(float dt) override;

    engine::Sprite* getBeam() const { return m_beam.get(); }
    const char* typeName() const override { return "ShootsEffectLaser"; }

private:
    IntrusivePtr<engine::Sprite> m_beam;
    float m_elapsed = 0;
};
