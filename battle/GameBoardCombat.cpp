// GameBoard: who may aim at whom, the per-frame target refresh and damage over an area (the
// combat half of the board).
#include <algorithm>
#include <cmath>

#include "battle/GameBoard.h"
#include "battle/GameLayerInterface.h"
#include "battle/mlEffect.h"
#include "framework/values/Geometry.h"

namespace {

// Units closer than this to the field's border cannot be aimed at.
constexpr float kAreaMargin = 5;

float inFullCircle(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

bool holds(const std::vector<IntrusivePtr<Unit>>& list, const Unit* unit) {
    return std::any_of(list.begin(), list.end(), [unit](const auto& held) { return held.get() == unit; });
}

}  // namespace

void GameBoard::refreshTargetsForTowers() {
    for (size_t index = 0; index < m_units.size(); ++index) {
        Unit* shooter = m_units[index].get();
        const int most = shooter->getMaxTargets();
        if (most == 0) continue;
        std::vector<IntrusivePtr<Unit>> targets = m_spareLists.take();
        for (const auto& target : shooter->getTargets()) {
            if (checkAvailableTarget(target.get(), shooter)) targets.push_back(target);
        }
        const auto wanted = static_cast<size_t>(std::max(most, 0));
        // A creep aims at nothing.
        if (targets.size() < wanted && shooter->getType() != kUnitTypeCreep) addTargetsInRange(shooter, targets, wanted);
        shooter->capture_targets(targets);
        m_spareLists.give(targets);
    }
}

// Only the range is asked of every unit first: most units fail it, and the shooter's place and
// radius stay the same for the whole search.
void GameBoard::addTargetsInRange(Unit* shooter, std::vector<IntrusivePtr<Unit>>& targets, size_t wanted) const {
    const engine::Vec2 centre = shooter->getPosition();
    const float radius = shooter->getRadius();
    for (size_t other = 0; other < m_units.size() && targets.size() < wanted; ++other) {
        Unit* candidate = m_units[other].get();
        if (!checkTargetByRadius(candidate, centre, radius)) continue;
        if (checkAvailableTarget(candidate, shooter) && !holds(targets, candidate)) targets.push_back(candidate);
    }
}

// The tests ask nothing of the units but questions, so their order is free: the range, which
// most of the board's units fail, comes before the field and the shooter's own test.
bool GameBoard::checkAvailableTarget(Unit* target, Unit* shooter) const {
    return target && shooter && target != shooter && shooter->getType() != kUnitTypeCreep &&
           target->getCurrentHealth() > 0 && checkTargetByUnitType(target, shooter) &&
           checkTargetByRadius(target, shooter->getPosition(), shooter->getRadius()) && checkTargetByArea(target) &&
           shooter->checkTargetByRadius(target) && checkTargetByUnitLayer(target, shooter);
}

bool GameBoard::checkTargetByUnitType(const Unit* a, const Unit* b) const { return isEnemies(a->getType(), b->getType()); }

bool GameBoard::checkTargetByArea(const Unit* unit) const {
    const engine::Size area = m_layer.getGameArea();
    const engine::Vec2& position = unit->getPosition();
    return kAreaMargin < position.x && position.x < area.width - kAreaMargin && kAreaMargin < position.y &&
           position.y < area.height - kAreaMargin;
}

bool GameBoard::checkTargetByRadius(const Unit* unit, const engine::Vec2& centre, float radius) const {
    return checkRadiusByEllipse(centre, unit->getPosition(), radius);
}

bool GameBoard::checkTargetByUnitLayer(const Unit* target, const Unit* shooter) const {
    const std::vector<UnitLayer>& allowed = shooter->getAllowTargets();
    return allowed.empty() || std::find(allowed.begin(), allowed.end(), target->getUnitLayer()) != allowed.end() ||
           std::find(allowed.begin(), allowed.end(), kUnitLayerAny) != allowed.end();
}

bool GameBoard::checkTargetBySector(const Unit* target, const Unit* shooter) const {
    const float facing = inFullCircle(static_cast<float>(shooter->getLastRotation()));
    const float bearing = inFullCircle(getDirectionByVector(target->getPosition() - shooter->getPosition()));
    return std::fabs(facing - bearing) <= shooter->getDamageBySectorAngle();
}

void GameBoard::getTargetsByRadius(std::vector<IntrusivePtr<Unit>>& list, const engine::Vec2& centre,
                                   float radius) const {
    for (const auto& unit : m_units) {
        if (checkTargetByRadius(unit.get(), centre, radius)) list.push_back(unit);
    }
}

void GameBoard::applyDamageBySector(Unit* shooter) {
    // By index, since the events of a hit may add units.
    for (size_t index = 0; index < m_units.size(); ++index) {
        Unit* target = m_units[index].get();
        if (!checkTargetByUnitType(target, shooter) || !checkTargetByUnitLayer(target, shooter) ||
            !checkTargetByRadius(target, shooter->getPosition(), shooter->getRadius())) {
            continue;
        }
        if (shooter->getDamageBySector() && !checkTargetBySector(target, shooter)) continue;
        const IntrusivePtr<Unit> keep(target);
        const float before = target->getCurrentHealth();
        target->applyDamage(shooter, 1);
        if (before > 0 && target->getCurrentHealth() <= 0) {
            incrementScores(shooter, target);
            shooter->incFrag();
        }
        m_layer.createEffect(shooter, target, shooter->getEffectOnShoot());
    }
}

void GameBoard::incrementScores(const Unit* shooter, const Unit* victim) {
    const mlEffect* effect = victim->getEffect();
    const float armor = effect ? effect->positive.armor : 0;
    m_levelScore += (victim->getHealth() + armor) / static_cast<float>(shooter->getLevel() + 1);
}
