/*
 * Keeps one marker per unit by means of a static set of marked units. A unit enters the set at the
 * end of a successful init and leaves it in the marker's destructor. The marker holds a reference
 * to its unit, so the bare pointers in the set stay valid as long as they are listed.
 */
#include "battle_ui/ShootsEffectsElectro.h"

#include "battle/Unit.h"
#include "battle/UnitEffects.h"

namespace {
constexpr int kMarkerZOrder = 9999;
constexpr float kMaxResistance = 1.01f;
constexpr float kLeastCharge = 0.001f;
}  // namespace

ShootsEffectsElectro::~ShootsEffectsElectro() {
    // The unit is stored only after init's checks, so a marker that failed them does not erase the
    // entry of another one.
    if (m_unit) s_units.erase(m_unit.get());
}

IntrusivePtr<ShootsEffectsElectro> ShootsEffectsElectro::create(Unit* unit, const engine::Vec2& offset, Size size,
                                                                float scale) {
    if (hasMarker(unit)) return nullptr;
    return make_intrusive<ShootsEffectsElectro>(unit, offset, size, scale);
}

bool ShootsEffectsElectro::init(Unit* unit, const engine::Vec2& offset, Size size, float scale) {
    // The same test as in update, so a marker that would vanish on its first frame is not made.
    if (!unit || shouldBeCleaned(*unit) || !Sprite::init()) return false;
    m_unit = unit;
    m_offset = offset;
    m_size = size;
    setLocalZOrder(kMarkerZOrder);
    setScale(scale);
    setPosition(unit->getPosition() + offset);
    scheduleUpdate();
    s_units.insert(unit);
    return true;
}

bool ShootsEffectsElectro::shouldBeCleaned(const Unit& unit) {
    const UnitEffects* effects = unit.getEffects();
    if (!effects || !unit.isRunning() || unit.getCurrentHealth() <= 0) return true;
    if (effects->getResistance(UnitEffects::kElectro) > kMaxResistance) return true;
    return effects->getAmount(UnitEffects::kElectro) <= kLeastCharge;
}

void ShootsEffectsElectro::update(float) {
    if (!shouldBeCleaned(*m_unit)) {
        setPosition(m_unit->getPosition() + m_offset);
        return;
    }
    // Removal may release the last reference, so the marker holds itself until the call is over.
    IntrusivePtr<ShootsEffectsElectro> self(this);
    removeFromParent();
}
