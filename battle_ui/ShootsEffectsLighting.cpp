/*
 * Builds a bolt from two nodes: the stretched picture itself, and a spark hung on the target. Init
 * stores both units, starts a randomly chosen looping animation and runs one update at once, so
 * the bolt is in place before its first frame. Each later update either refits the bolt between
 * the two units or takes both nodes away.
 */
#include "battle_ui/ShootsEffectsLighting.h"

#include <string>

#include "battle/Unit.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionRepeat.h"
#include "engine/sprites/PictureRandom.h"
#include "framework/loader/xmlLoader.h"
#include "framework/values/Geometry.h"

namespace {
constexpr int kBoltZOrder = 9999;

// The bolt's look is for the eye only, so its choice draws from the picture generator.
std::string boltActionPath() {
    const int form = engine::PictureRandom::global().intInRange(0, 1);
    return "ini/units/towers/tesla_shoot" + std::to_string(form) + ".xml";
}
}  // namespace

bool ShootsEffectsLighting::init(Unit* shooter, Unit* target, const engine::Vec2& offset) {
    if (!Sprite::init() || !shooter || !target) return false;
    m_shooter = shooter;
    m_target = target;
    m_offset = offset;
    setPosition(shooter->getPosition() + offset);
    setAnchorPoint(engine::Vec2(0, 0.5f));
    IntrusivePtr<engine::Action> bolt = xmlLoader::load_action_from_file(boltActionPath());
    if (auto* interval = dynamic_cast<engine::ActionInterval*>(bolt.get())) {
        // One pass of the action sets the bolt's life, although the action is repeated forever.
        // With any other kind of action the time stays 0, and the first update counts the target
        // as lost.
        m_timeLeft = interval->getDuration();
        runAction(engine::RepeatForever::create(interval).get());
    }
    scheduleUpdate();
    setLocalZOrder(kBoltZOrder);
    createSpark();
    update(0);
    return true;
}

void ShootsEffectsLighting::createSpark() {
    m_spark = engine::Sprite::create();
    if (IntrusivePtr<engine::Action> spark = xmlLoader::load_action_from_file("ini/units/towers/tesla_shoot2.xml")) {
        m_spark->runAction(spark.get());
    }
    m_spark->setAnchorPoint(engine::Vec2(0.5f, 0.41f));
    m_spark->setScale(m_target->getParamCollection().get<float>("lighting_scale", "2"));
    // As a child of the target the spark follows it without help, but removing the bolt does not
    // remove it, so update does that separately.
    m_target->addChild(m_spark.get(), -1);
}

bool ShootsEffectsLighting::targetLost() const {
    return m_timeLeft <= 0 || !m_target->getParent() || m_target->getCurrentHealth() <= 0;
}

void ShootsEffectsLighting::update(float dt) {
    m_timeLeft -= dt;
    if (!targetLost()) {
        follow();
        return;
    }
    // The parent may hold the last reference, so this one keeps the bolt alive until the function
    // returns.
    IntrusivePtr<ShootsEffectsLighting> self(this);
    m_spark->removeFromParent();
    removeFromParent();
}

void ShootsEffectsLighting::follow() {
    const engine::Vec2 start = m_shooter->getPosition() + m_offset;
    const engine::Vec2 bolt = m_target->getPosition() - start;
    setPosition(start);
    setRotation(getDirectionByVector(bolt));
    // The bolt's picture is stretched to reach the target whatever its own length.
    const float width = getContentSize().width;
    // The anchor at the middle of the left edge keeps the start fixed while only the length
    // changes: a picture 100 wide with the target 250 away gets a horizontal scale of 2.5.
    setScale(width > 0 ? bolt.length() / width : 1.f, 1.f);
}
