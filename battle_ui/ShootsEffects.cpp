/*
 * Parses the effect text into parameters and picks a builder by its type. The builders return new
 * nodes without adding them to a scene; that is left to the caller. An empty list is a normal
 * answer: for an unknown type, a missing unit, or an ice shot that merely prolonged patches
 * already lying.
 */
#include "battle_ui/ShootsEffects.h"

#include "battle/Unit.h"
#include "battle/mlEffect.h"
#include "battle_ui/ShootsEffectLaser.h"
#include "battle_ui/ShootsEffectsBullet.h"
#include "battle_ui/ShootsEffectsElectro.h"
#include "battle_ui/ShootsEffectsIce.h"
#include "battle_ui/ShootsEffectsLighting.h"
#include "framework/values/ParamCollection.h"
#include "framework/values/ValueConversions.h"

namespace {
using Nodes = std::vector<IntrusivePtr<engine::Node>>;

// A factory may return null, as the electro one does for a unit that has its marker, so null is
// dropped here and callers need no check.
void append(Nodes& nodes, engine::Node* node) {
    if (node) nodes.emplace_back(node);
}

// The laser leaves a tower facing 135, 225 or 315 degrees from "position1".."position3", else from "position0".
std::string laserOffsetKey(const Unit& shooter) {
    switch (shooter.getMover().getCurrentAngle()) {
        case 135: return "position1";
        case 225: return "position2";
        case 315: return "position3";
        default: return "position0";
    }
}

Nodes laser(Unit* shooter, Unit* target, const ParamCollection& params) {
    Nodes nodes;
    // A text without the key for this angle gives a zero offset, and the beam starts at the
    // shooter's position.
    const engine::Vec2 offset = strToPoint(params.get<std::string>(laserOffsetKey(*shooter), "0x0"));
    append(nodes, ShootsEffectLaser::create(shooter, target, offset).get());
    return nodes;
}

Nodes lighting(Unit* shooter, Unit* target, const ParamCollection& params) {
    Nodes nodes;
    const engine::Vec2 offset = strToPoint(params.get<std::string>("offset", "0x0"));
    append(nodes, ShootsEffectsLighting::create(shooter, target, offset).get());
    const Unit::Extra& extra = target->getExtra();
    // Any value other than "big" counts as small, an empty one included.
    const auto size = extra.getSizeElectro() == "big" ? ShootsEffectsElectro::Size::big : ShootsEffectsElectro::Size::small;
    // A target that already carries a marker gets only the bolt, so repeated shots do not stack
    // markers.
    append(nodes, ShootsEffectsElectro::create(target, extra.getPositionElectro(), size, extra.getScaleElectro()).get());
    return nodes;
}

// How long the shooter's hits slow their targets; 0 for a unit without an effect record.
float slowTime(const Unit& shooter) {
    // Other kinds of effect record fail the cast and count as no slowing.
    const auto* effects = dynamic_cast<const mlEffect*>(shooter.getEffects());
    return effects ? effects->positive.velocityTime : 0;
}

Nodes ice(Unit* shooter) {
    Nodes nodes;
    // Patches last twice as long as the slowing: 3 s of slowing gives 6 s of ice.
    const float lifetime = 2 * slowTime(*shooter);
    for (const auto& patch : ShootsEffectsIce::layOrRenew(shooter, shooter->getRadius(), lifetime)) {
        append(nodes, patch.get());
    }
    return nodes;
}
}  // namespace

std::vector<IntrusivePtr<engine::Node>> ShootsEffectsCreate(Unit* shooter, Unit* target, const std::string& text) {
    const ParamCollection params(text);
    const std::string type = params.get<std::string>("type", "");
    if (!shooter) return {};
    // Tested before the target, because ice is laid around the shooter and needs no target; the
    // types below read the target's position.
    if (type == "ice") return ice(shooter);
    if (!target) return {};
    if (type == "bullet") return {IntrusivePtr<engine::Node>(ShootsEffectsBullet::create(target->getPosition()).get())};
    if (type == "laser") return laser(shooter, target, params);
    if (type == "lighting") return lighting(shooter, target, params);
    return {};
}

void ShootsEffectsClear() { ShootsEffectsIce::clear(); }
