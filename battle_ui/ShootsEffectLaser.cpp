/*
 * Draws the beam as a child sprite laid between two points that are read once in init, so it does
 * not follow units that move later. Its fade runs as an action on the child, while update on the
 * parent counts the lifetime and takes both off the scene.
 */
#include "battle_ui/ShootsEffectLaser.h"

#include "battle/Unit.h"
#include "engine/actions/ActionFade.h"
#include "engine/actions/ActionSequence.h"
#include "framework/resources/ImageLookup.h"
#include "framework/values/Geometry.h"

bool ShootsEffectLaser::init(Unit* shooter, Unit* target, const engine::Vec2& offset) {
    if (!Sprite::init() || !shooter || !target) return false;
    // The game atlas's white pixel, so that a beam does not split the battle's batch.
    m_beam = createImageSprite("game::square.png");
    if (!m_beam) return false;
    const engine::Vec2 start = shooter->getPosition() + offset;
    const engine::Vec2 end = target->getPosition() + engine::Vec2(0, kTargetHeight);
    const engine::Vec2 beam = end - start;
    // A one-point square stretched along the beam, two points thick.
    m_beam->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Anchored at the middle of its left edge, the square turns about the start and grows towards
    // the end. A difference of (30, 40) gives a length of 50.
    m_beam->setPosition(start);
    m_beam->setRotation(getDirectionByVector(beam));
    m_beam->setScale(beam.length(), 2);
    m_beam->setColor(engine::Color3B(255, 0, 0));
    m_beam->setOpacity(0);
    // The two fades of 0.1 s fill the lifetime exactly, peaking at about half opacity.
    auto in = engine::FadeTo::create(kLifetime / 2, 128);
    auto out = engine::FadeTo::create(kLifetime / 2, 0);
    m_beam->runAction(engine::Sequence::create(in.get(), out.get()).get());
    addChild(m_beam.get());
    scheduleUpdate();
    return true;
}

void ShootsEffectLaser::update(float dt) {
    m_elapsed += dt;
    if (m_elapsed < kLifetime) return;
    // The parent may hold the last reference, so this one keeps the object alive until the
    // function returns.
    IntrusivePtr<ShootsEffectLaser> self(this);
    removeFromParent();
}
