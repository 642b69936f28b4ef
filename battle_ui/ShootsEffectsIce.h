// A patch of ice on the road around an ice tower: it fades in, lasts while the tower keeps shooting, and melts over its last second.
#pragma once

#include <map>
#include <vector>

#include "engine/core/IntrusivePtr.h"
#include "engine/core/Vec2.h"
#include "engine/sprites/Sprite.h"

class Unit;

class ShootsEffectsIce : public engine::Sprite {
public:
    using Patches = std::vector<IntrusivePtr<ShootsEffectsIce>>;

    static constexpr float kFadeInDelay = 1.0f;
    static constexpr float kFadeInDuration = 0.5f;
    static constexpr int kOpacity = 200;
    // Rings of patches lie this far apart, and a patch sits this close to a route at most.
    static constexpr float kRingStep = 40;
    static constexpr float kRouteWidth = 35;

    // Empty when the picture is missing.
    static IntrusivePtr<ShootsEffectsIce> create(const engine::Vec2& point, float lifetime) {
        return make_intrusive<ShootsEffectsIce>(point, lifetime);
    }
    using engine::Sprite::init;
    bool init(const engine::Vec2& point, float lifetime);
    void update(float dt) override;
    // Leaves its shooter's patches and its parent.
    void death();

    // Appends the points of rings around `center` (flattened to an ellipse) that lie on a sea
    // route or, failing that, an earth route of the running board within `width`.
    static void computePoints(const engine::Vec2& center, std::vector<engine::Vec2>& points, float radius, float width);

    // The first shot of a shooter lays its patches; later shots while any is left renew them.
    static Patches layOrRenew(Unit* shooter, float radius, float lifetime);
    // Forgets every shooter's patches.
    static void clear();
    static const Patches* patchesOf(const Unit* shooter);

    float getElapsed() const { return m_elapsed; }
    const char* typeName() const override { return "ShootsEffectsIce"; }

private:
    void renew(float lifetime);

    // A shooter (kept alive while its patches are listed) and its patches.
    struct Shooter {
        IntrusivePtr<Unit> unit;
        Patches patches;
    };
    static std::map<const Unit*, Shooter>& shooters();

    const Unit* m_shooter = nullptr;
    float m_lifetime = 0;
    float m_elapsed = 0;
};
