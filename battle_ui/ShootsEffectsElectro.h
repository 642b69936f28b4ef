// The marker that follows an electrified unit while its electro damage lasts; a unit carries at most one.
#pragma once

#include <set>

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Vec2.h"
#include "engine/sprites/Sprite.h"

class Unit;

class ShootsEffectsElectro : public engine::Sprite {
public:
    enum class Size { small, big };

    ~ShootsEffectsElectro() override;
    // Empty when the unit already carries a marker or would lose it at once.
    static IntrusivePtr<ShootsEffectsElectro> create(Unit* unit, const engine::Vec2& offset, Size size, float scale);
    using engine::Sprite::init;
    bool init(Unit* unit, const engine::Vec2& offset, Size size, float scale);
    void update(float dt) override;

    // Unless the unit is on stage, alive, not resistant (resistance at most 1.01) and still
    // carries electro damage above 0.001.
    static bool shouldBeCleaned(const Unit& unit);
    static bool hasMarker(const Unit* unit) { return s_units.count(unit) != 0; }

    Size getSize() const { return m_size; }
    const char* typeName() const override { return "ShootsEffectsElectro"; }

private:
    static inline std::set<const Unit*> s_units;

    IntrusivePtr<Unit> m_unit;
    engine::Vec2 m_offset;
    Size m_size = Size::small;
};
