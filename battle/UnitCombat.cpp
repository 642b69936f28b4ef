// Unit: shooting, hits and damage (the combat half of the unit).
#include <array>
#include <charconv>
#include <iterator>
#include <string_view>

#include "battle/Bullet.h"
#include "battle/GameBoard.h"
#include "battle/GameLayerInterface.h"
#include "battle/Unit.h"
#include "battle/mlEffect.h"
#include "framework/loader/xmlLoader.h"
#include "framework/values/RandomUtils.h"

namespace {

// The first is drawn over the hit unit itself, the others on the battle layer where it stands.
const char* const kComicBooms[] = {"ini/gamescene/comic_fuck.xml", "ini/gamescene/comic_bang.xml",
                                   "ini/gamescene/comic_boom.xml", "ini/gamescene/comic_crunch.xml"};
constexpr int kComicOrder = 9999;
// A comic boom shows on a hit when a draw (0 to 2^31) % 100 is at most this.
constexpr long kComicChance = 49;

// An integer in decimal, as std::to_string writes it, in room of its own.
class Decimal {
public:
    // The view points into this object's own digits, so the object must outlive it and a second
    // call overwrites the first result; that is why on_shoot keeps one Decimal for the shot and
    // another for the angle. A 64-bit long needs at most 20 characters, so to_chars cannot run out
    // of the 24.
    std::string_view of(long value) {
        const auto written = std::to_chars(m_digits.data(), m_digits.data() + m_digits.size(), value);
        return {m_digits.data(), static_cast<size_t>(written.ptr - m_digits.data())};
    }

private:
    std::array<char, 24> m_digits{};
};

}  // namespace

// Null both when the unit has no effects and when they are some other kind of UnitEffects, so
// callers test the result before using it.
mlEffect* Unit::getEffect() const { return dynamic_cast<mlEffect*>(m_effects.get()); }

// Joins the pieces in the member m_eventName, whose storage is reused from call to call, so its
// text lasts only until the next call. The pieces "on_shoot", "2", "_byangle" and "90" become
// "on_shoot2_byangle90".
bool Unit::runEventNamed(std::initializer_list<std::string_view> pieces) {
    m_eventName.clear();
    for (std::string_view piece : pieces) m_eventName.append(piece);
    return runEvent(m_eventName);
}

// The events run before any bullet or damage, from the general name to the angle ones: shot 2 at
// rotation 90 runs on_shoot, on_shoot2, on_shoot2_byangle90 and on_shoot_byangle90. With a bullet
// name set, the damage is left to the bullets; otherwise the targets are hit at once.
void Unit::on_shoot(unsigned index) {
    if (getType() == kUnitTypeBullet) return;
    Decimal shotText;
    Decimal angleText;
    const std::string_view shot = shotText.of(index);
    const std::string_view angle = angleText.of(m_lastRotation);
    runEventNamed({"on_shoot"});
    runEventNamed({"on_shoot", shot});
    runEventNamed({"on_shoot", shot, "_byangle", angle});
    runEventNamed({"on_shoot_byangle", angle});
    if (!m_bullet.empty()) {
        fireBullets();
        return;
    }
    // A copy: a hit may change the targets.
    std::vector<IntrusivePtr<Unit>> targets = m_spareTargets.take();
    // The copied pointers also hold a reference, so a unit that a hit removes from m_targets stays
    // alive until the loop is done with it.
    targets.assign(m_targets.begin(), m_targets.end());
    for (const auto& target : targets) applyDamageToTarget(target.get());
    m_spareTargets.give(targets);
}

void Unit::fireBullets() {
    GameBoard* board = GameBoard::current();
    if (!board) return;
    const auto params = m_bulletParams.find(static_cast<float>(m_mover.getCurrentAngle()));
    // An angle without an entry gets a default BulletParams instead of stopping the shot.
    const BulletParams muzzle = params != m_bulletParams.end() ? params->second : BulletParams();
    std::vector<IntrusivePtr<Unit>> targets = m_spareTargets.take();
    targets.assign(m_targets.begin(), m_targets.end());
    for (const auto& target : targets) {
        IntrusivePtr<Bullet> bullet = Bullet::create(m_bullet, this, target.get(), muzzle.value, getPosition() + muzzle.offset);
        if (!bullet) continue;
        bullet->setType(kUnitTypeTower);
        bullet->setLevel(m_level);
        board->addUnit(bullet);
    }
    m_spareTargets.give(targets);
}

void Unit::applyDamageToTarget(Unit* target) {
    GameBoard* board = GameBoard::current();
    // Sector damage hands the board the shooter alone: the target is ignored here, and neither a
    // frag nor a shot effect comes from this method.
    if (m_damageBySector) {
        if (board) board->applyDamageBySector(this);
        return;
    }
    const float before = target->getCurrentHealth();
    target->applyDamage(this, 1);
    // Counts only the hit that takes health from above zero to zero or below: 5 to -3 is a frag, a
    // further hit on a unit already at -3 is not.
    if (before > 0 && target->getCurrentHealth() <= 0) incFrag();
    if (board) board->getLayer().createEffect(this, target, getEffectOnShoot());
}

void Unit::applyDamage(Unit* shooter, float rate) {
    // Set ahead of the checks, so even a hit that does no damage changes the credited unit. Damage
    // over time leaves it alone, so it keeps naming the last shooter.
    m_creditedUnit = shooter;
    mlEffect* own = getEffect();
    const mlEffect* shooters = shooter->getEffect();
    if (!own || !shooters) return;
    // Must come before computeDamage, which then works on the effects as this hit has left them.
    own->applyEffects(*shooters);
    const float damage = own->computeDamage(*shooters) * rate;
    setCurrentHealth(m_currentHealth - damage);
    if (damage == 0) return;
    on_damage(damage);
    if (m_comicBoom) showComicBoom();
}

void Unit::showComicBoom() {
    // The remainder runs from 0 to 99, so 50 of its 100 values pass: a draw of 149 leaves 49 and
    // shows a boom, 150 leaves 50 and does not.
    if (randomNumber() % 100 > kComicChance) return;
    const auto pick = static_cast<size_t>(randomNumber() % static_cast<long>(std::size(kComicBooms)));
    IntrusivePtr<engine::Node> comic = xmlLoader::load_node(kComicBooms[pick]);
    if (!comic) return;
    if (pick == 0) {
        addChild(comic.get(), kComicOrder);
        return;
    }
    GameBoard* board = GameBoard::current();
    if (!board) return;
    // Read once, so this boom stays where the hit happened, while the one added as a child above
    // goes along with the unit.
    comic->setPosition(getPosition());
    board->getLayer().addObject(comic.get(), kComicOrder);
}

void Unit::applyDamageExtended(float dt) {
    if (!m_effects) return;
    m_effects->update(dt);
    sufferDamageOverTime(dt);
}

// Relies on the caller having checked m_effects. Unlike a direct hit it shows no comic boom, and
// an amount of zero raises no on_damage.
void Unit::sufferDamageOverTime(float dt) {
    const float amount = m_effects->takeDamageOverTime(dt);
    if (amount == 0) return;
    setCurrentHealth(m_currentHealth - amount);
    on_damage(amount);
}
