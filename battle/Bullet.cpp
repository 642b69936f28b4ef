/*
 * Flies a shot from its start to an aim point and settles the hit on arrival. init() copies the
 * shooter's damage settings and fixes the aim; readyfire_update() then moves the bullet along a
 * line or an arc and calls die() at the end of the way. on_die() deals the damage if the target is
 * still in reach. Shooter and target are held by counted references until then, so both outlive
 * the flight.
 */
#include "battle/Bullet.h"

#include <algorithm>

#include "battle/GameBoard.h"
#include "battle/mlEffect.h"
#include "engine/core/ClampedCast.h"
#include "framework/values/Geometry.h"
#include "framework/values/RandomUtils.h"
#include "framework/values/ValueConversions.h"

namespace {

// Bullets in the sky are drawn above every ground unit.
constexpr float kSkyOrder = 9000;
// A bullet stuck in its target is drawn behind the target's own pictures.
constexpr int kStuckOrder = -10;
// The random parabolic duration lies within this share around one second.
constexpr float kDurationSpread = 0.4f;

// Uniform in [-1, 1).
float signedUnit() { return static_cast<float>(2 * randomUnit() - 1); }

}  // namespace

IntrusivePtr<Bullet> Bullet::create(const std::string& file, Unit* shooter, Unit* target, float rotation,
                                    const engine::Vec2& start) {
    return make_intrusive<Bullet>(file, shooter, target, rotation, start);
}

// Gives 0.6 up to just under 1.4 seconds, so arcs differ in pace unless "parabolicduration" sets a
// fixed time.
Bullet::Bullet() : m_parabolicDuration(1 + signedUnit() * kDurationSpread) {}

bool Bullet::init(const std::string& file, Unit* shooter, Unit* target, float rotation, const engine::Vec2& start) {
    if (!shooter || !target || !Unit::init("", file)) return false;
    m_shooter = shooter;
    m_target = target;
    setDamageBySector(shooter->getDamageBySector());
    setDamageBySectorAngle(shooter->getDamageBySectorAngle());
    setAllowTargets(shooter->getAllowTargets());
    setType(kUnitTypeBullet);
    m_aimOffset = bodyPartOffset();
    addRandomSpread();
    m_start = start;
    // The offset is complete by now, body part plus random spread, and later steering reuses it
    // unchanged, so the aim does not jitter.
    m_targetPoint = target->getPosition() + m_aimOffset;
    if (m_trajectory == kParabolic) {
        // A height of 0 counts as not given.
        if (m_parabolicHeight == 0) m_parabolicHeight = kDefaultParabolicHeight;
        m_elapsed = 0;
    }
    setRotation(rotation);
    placeAt(start);
    return true;
}

bool Bullet::setProperty(const std::string& name, const std::string& value) {
    if (name == "trajectory") {
        if (value == "line") m_trajectory = kLine;
        if (value == "parabolic") m_trajectory = kParabolic;
    } else if (name == "parabolicheight") {
        m_parabolicHeight = strToFloat(value);
    } else if (name == "parabolicduration") {
        m_parabolicDuration = strToFloat(value);
    } else if (name == "steering") {
        m_steering = strToBool(value);
    } else if (name == "bodypart") {
        m_bodyPart = value;
    } else if (name == "stuck") {
        m_stuck = strToBool(value);
    } else {
        return Unit::setProperty(name, value);
    }
    return true;
}

engine::Vec2 Bullet::bodyPartOffset() const {
    const std::string text = m_bodyPart.empty() ? "" : m_target->getParamCollection().get(m_bodyPart);
    return text.empty() ? engine::Vec2() : strToPoint(text);
}

void Bullet::addRandomSpread() {
    const std::string text = m_target->getParamCollection().get("random_bullet");
    if (text.empty()) return;
    const engine::Vec2 spread = strToPoint(text);
    // The parameter is the full width of the scatter: 20 moves the aim by at most 10 to either
    // side.
    m_aimOffset.x += signedUnit() * spread.x * 0.5f;
    m_aimOffset.y += signedUnit() * spread.y * 0.5f;
}

void Bullet::readyfire_update(float dt) {
    if (!m_target) return;
    // Without steering the aim stays where the target stood at firing. The point (0, 0) counts as
    // unset and is taken afresh.
    if (m_steering || m_targetPoint == engine::Vec2()) m_targetPoint = m_target->getPosition() + m_aimOffset;
    const engine::Vec2 from = getPosition();
    engine::Vec2 to = from;
    if (m_trajectory == kLine) {
        if (flyLine(dt, to)) return;
        setRotation(getDirectionByVector(m_target->getPosition() - to));
    } else if (m_trajectory == kParabolic) {
        if (flyParabolic(dt, to)) return;
        setRotation(getDirectionByVector(to - from));
    } else {
        return;
    }
    placeAt(to);
}

bool Bullet::flyLine(float dt, engine::Vec2& position) {
    // Tested before moving, so a bullet that comes within its radius in this frame dies in the
    // next one.
    if (checkRadius(position, m_targetPoint, getRadius())) {
        die();
        return true;
    }
    const engine::Vec2 way = m_targetPoint - position;
    const float distance = way.length();
    // The step is capped at the distance left, so a fast bullet cannot overshoot: with 4 to go and
    // 10 due, it moves 4.
    position += way * (std::min(getMover().getVelocity() * dt, distance) / distance);
    return false;
}

bool Bullet::flyParabolic(float dt, engine::Vec2& position) {
    m_elapsed += dt;
    const float k = std::min(m_elapsed / m_parabolicDuration, 1.0f);
    // Runs from -1 to 1, making the added height 0 at both ends and full at the middle. A quarter
    // of the way along, rise is -0.5 and a 200 arc stands 150 high.
    const float rise = 2 * k - 1;
    position = m_start + (m_targetPoint - m_start) * k;
    position.y += m_parabolicHeight * (1 - rise * rise);
    if (k < 1) return false;
    // The caller skips its own placing after an arrival, and reachesTarget() measures from the
    // node's position, so the last point must be set before dying.
    placeAt(position);
    die();
    return true;
}

void Bullet::placeAt(const engine::Vec2& position) {
    setPosition(position);
    // On the ground, lower on the map means nearer the viewer: y 100 gives order -100, in front of
    // -300 for y 300.
    const float base = getUnitLayer() == kUnitLayerSky ? kSkyOrder : -position.y;
    setLocalZOrder(engine::clampedCast<int>(base + static_cast<float>(getAdditionalZ())));
}

bool Bullet::reachesTarget() const {
    // Measured to where the target is now, without the random spread, so a target that walked off
    // is missed unless the damage covers a sector.
    const engine::Vec2 aim = m_target->getPosition() + bodyPartOffset();
    return getPosition().distance(aim) < getRadius() || getDamageBySector();
}

void Bullet::on_die() {
    if (!m_shooter || !m_target) return;
    mlEffect* own = getEffect();
    const mlEffect* shooters = m_shooter->getEffect();
    // Copied at impact rather than at firing, and before the damage is applied, so the hit carries
    // the shooter's effect as it is now.
    if (own && shooters) own->copyFrom(*shooters);
    if (reachesTarget()) {
        // A bullet's own type has the defenders' side bit, which would be the wrong side for an
        // attacker's shot.
        setType(m_shooter->getType());
        applyDamageToTarget(m_target.get());
        Unit::on_die();
        if (m_stuck) stickToTarget();
    }
    // Dropped last, since the damage and sticking steps need both; a repeated call then returns at
    // the top.
    m_shooter = nullptr;
    m_target = nullptr;
}

void Bullet::stickToTarget() {
    // Leaving the board and the parent may drop the last other references before the holder takes
    // the bullet.
    const IntrusivePtr<Bullet> keep(this);
    engine::Node* holder = m_target->getChildByName("bullet_node");
    if (!holder) holder = m_target.get();
    // Must be read while the bullet still has its old parent; the last line turns it into the
    // holder's space so the picture does not jump.
    const engine::Vec2 onScreen = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    if (GameBoard* board = GameBoard::current()) board->release(this);
    removeFromParentAndCleanup(false);
    holder->addChild(this, kStuckOrder);
    setPosition(holder->convertToNodeSpace(onScreen));
}

void Bullet::incFrag() {
    // Once on_die() or clear() has let the shooter go, a kill is counted for nobody.
    if (m_shooter) m_shooter->incFrag();
}

void Bullet::clear() {
    Unit::clear();
    m_shooter = nullptr;
    m_target = nullptr;
}
