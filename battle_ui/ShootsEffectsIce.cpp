/*
 * Scatters ice patches over the parts of a route within a shooter's range and lets them melt. A
 * static map holds each shooter together with its living patches; while an entry exists, further
 * shots only restart the patches' clocks. Each patch takes itself out of the map when its time is
 * up, and the last one erases the entry, so the next shot lays a new set.
 */
#include "battle_ui/ShootsEffectsIce.h"

#include <algorithm>
#include <numbers>
#include <string>

#include "battle/GameBoard.h"
#include "battle/Unit.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionSequence.h"
#include "engine/actions/DelayTime.h"
#include "engine/sprites/PictureRandom.h"
#include "framework/resources/ImageManager.h"
#include "framework/values/Geometry.h"

namespace {
constexpr int kPatchZOrder = -9999;
// Patches fade in over this time after their delay, so the melting rule starts after it.
constexpr float kSettled = ShootsEffectsIce::kFadeInDelay + ShootsEffectsIce::kFadeInDuration;

// Where patches lie is for the eye only, so it draws from the picture generator.
float pictureUnit() { return engine::PictureRandom::global().nextFloat(); }

// Either the sea or the earth route will do; without a current board no point qualifies and no ice
// is laid.
bool onRoute(const engine::Vec2& point, float width) {
    const GameBoard* board = GameBoard::current();
    if (!board) return false;
    return board->checkPointOnRoute(point, width, kUnitLayerSea, nullptr) ||
           board->checkPointOnRoute(point, width, kUnitLayerEarth, nullptr);
}
}  // namespace

// The entries hold references to the shooter and its patches, so a key cannot become the address
// of another unit while it is listed.
std::map<const Unit*, ShootsEffectsIce::Shooter>& ShootsEffectsIce::shooters() {
    static std::map<const Unit*, Shooter> all;
    return all;
}

bool ShootsEffectsIce::init(const engine::Vec2& point, float lifetime) {
    const int form = engine::PictureRandom::global().intInRange(1, 3);
    IntrusivePtr<engine::Sprite> picture = ImageManager::shared().sprite("effects2::ice" + std::to_string(form) + ".png");
    if (!picture || !initWithSpriteFrame(picture->getSpriteFrame())) return false;
    m_lifetime = lifetime;
    setLocalZOrder(kPatchZOrder);
    setPosition(point);
    setOpacity(0);
    auto wait = engine::DelayTime::create(kFadeInDelay);
    auto fade = engine::FadeTo::create(kFadeInDuration, kOpacity);
    runAction(engine::Sequence::create(wait.get(), fade.get()).get());
    scheduleUpdate();
    return true;
}

void ShootsEffectsIce::update(float dt) {
    m_elapsed += dt;
    // Until then the fade-in action owns the opacity; setting it here too would fight with the
    // action.
    if (m_elapsed <= kSettled) return;
    // Full strength until the last second, then a linear melt: with a lifetime of 6 and 5.75
    // elapsed, a quarter of kOpacity is left.
    const float left = std::clamp(m_lifetime - m_elapsed, 0.f, 1.f);
    setOpacity(static_cast<uint8_t>(left * kOpacity));
    if (m_elapsed > m_lifetime) death();
}

void ShootsEffectsIce::renew(float lifetime) {
    m_elapsed = 0;
    m_lifetime = lifetime;
}

void ShootsEffectsIce::death() {
    // The shooter's list may hold the last reference to this patch.
    IntrusivePtr<ShootsEffectsIce> self(this);
    auto& all = shooters();
    auto entry = all.find(m_shooter);
    // After clear() there is no entry, and the patch only has to leave its parent.
    if (entry != all.end()) {
        Patches& patches = entry->second.patches;
        patches.erase(std::remove_if(patches.begin(), patches.end(), [this](const auto& p) { return p.get() == this; }),
                      patches.end());
        // An empty entry would make layOrRenew renew nothing for ever, and would keep the shooter
        // alive.
        if (patches.empty()) all.erase(entry);
    }
    removeFromParent();
}

void ShootsEffectsIce::computePoints(const engine::Vec2& center, std::vector<engine::Vec2>& points, float radius,
                                     float width) {
    for (float ring = pictureUnit() * kRingStep; ring < radius; ring += kRingStep) {
        // The circumference divided by the ring step, so neighbours on a ring lie about as far
        // apart as the rings. A ring at twice the step gets 12 points, turned by a random part of
        // 30 degrees.
        const int count = static_cast<int>(2 * std::numbers::pi_v<float> * ring / kRingStep);
        // The innermost ring may be too small: at 0.3 of the step the count is 1. This also keeps
        // zero out of the division below.
        if (count < 2) continue;
        const float start = pictureUnit() * static_cast<float>(360 / count);
        std::vector<engine::Vec2> ringPoints;
        computePointsByRadius(ringPoints, ring, count, start);
        for (const engine::Vec2& offset : ringPoints) {
            // Flattened like the range ellipse: an offset of 30 upwards becomes 20.
            const engine::Vec2 point = center + engine::Vec2(offset.x, offset.y / 1.5f);
            if (onRoute(point, width)) points.push_back(point);
        }
    }
}

ShootsEffectsIce::Patches ShootsEffectsIce::layOrRenew(Unit* shooter, float radius, float lifetime) {
    auto& all = shooters();
    auto entry = all.find(shooter);
    if (entry != all.end()) {
        for (const auto& patch : entry->second.patches) patch->renew(lifetime);
        // Renewed patches are already in the scene, so the caller gets none to add.
        return {};
    }
    std::vector<engine::Vec2> points;
    computePoints(shooter->getPosition(), points, radius, kRouteWidth);
    Patches laid;
    for (const engine::Vec2& point : points) {
        if (IntrusivePtr<ShootsEffectsIce> patch = create(point, lifetime)) {
            // death() finds the map entry through this, so it must be set before the patch can
            // expire.
            patch->m_shooter = shooter;
            laid.push_back(patch);
        }
    }
    // With no patch laid there is no entry, and the next shot tries again.
    if (!laid.empty()) all[shooter] = Shooter{IntrusivePtr<Unit>(shooter), laid};
    return laid;
}

// Only the references are dropped; patches still in a scene stay there until they melt or their
// parent goes.
void ShootsEffectsIce::clear() { shooters().clear(); }

// The pointer leads into the map and holds only until the entry is erased, by the last patch's
// death or by clear().
const ShootsEffectsIce::Patches* ShootsEffectsIce::patchesOf(const Unit* shooter) {
    auto& all = shooters();
    auto entry = all.find(shooter);
    return entry == all.end() ? nullptr : &entry->second.patches;
}
