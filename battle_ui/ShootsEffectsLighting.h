// A tesla tower's lightning bolt: stretched from the shooter to its target every frame, with a spark on the target, until its time is up or the target is gone.
#pragma once

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Vec2.h"
#include "engine/sprites/Sprite.h"

class Unit;

class ShootsEffectsLighting : public engine::Sprite {
public:
    static IntrusivePtr<ShootsEffectsLighting> create(Unit* shooter, Unit* target, const engine::Vec2& offset) {
        return make_intrusive<ShootsEffectsLighting>(shooter, target, offset);
    }
    using engine::Sprite::init;
    // The bolt plays one of ini/units/towers/tesla_shoot0.xml and tesla_shoot1.xml, for that action's length.
    bool init(Unit* shooter, Unit* target, const engine::Vec2& offset);
    void update(float dt) override;

    float getTimeLeft() const { return m_timeLeft; }
    engine::Sprite* getSpark() const { return m_spark.get(); }
    const char* typeName() const override { return "ShootsEffectsLighting"; }

private:
    bool targetLost() const;
    void follow();
    void createSpark();

    IntrusivePtr<Unit> m_shooter;
    IntrusivePtr<Unit> m_target;
    IntrusivePtr<engine::Sprite> m_spark;
    float m_timeLeft = 0;
    engine::Vec2 m_offset;
};
