// GameBoard: building towers on tower places, upgrading them level by level and selling them
// back (the economy half of the board).
#include <algorithm>

#include "battle/BattleAccounts.h"
#include "battle/BattleNotices.h"
#include "battle/BattleStatistics.h"
#include "battle/GameBoard.h"
#include "battle/GameLayerInterface.h"
#include "battle/TowerPlace.h"

namespace {

// A tower is built at full health, whatever its file says.
constexpr float kTowerHealth = 100;

}  // namespace

// The level is part of the file name: name "archer" at level 2 reads "archer2.xml". The parent is
// null for a new tower and the old tower for an upgrade.
IntrusivePtr<Unit> GameBoard::buildTower(const std::string& name, unsigned level, Unit* parent) {
    return Unit::create("ini/units/towers", name + std::to_string(level) + ".xml", parent);
}

// Builds a level 1 tower on the selected place. Without a place, enough money or a loadable tower
// it returns an empty pointer, and nothing has been spent or changed by then.
IntrusivePtr<Unit> GameBoard::createTower(const std::string& name) {
    TowerPlace* place = m_layer.getSelectedTowerPlaces();
    if (!place) return {};
    const int cost = BattleAccounts::shared().getTowerCost(name, 1);
    if (getMoneyLevel() < cost) return {};
    // Created before the money is taken, so a tower that cannot be built costs nothing.
    IntrusivePtr<Unit> tower = buildTower(name, 1, nullptr);
    if (!tower) return {};
    // Keeps the place alive until the end of the method, even if eraseTowerPlace releases the
    // layer's reference.
    const IntrusivePtr<TowerPlace> keepPlace(place);
    subMoneyLevel(cost, place->getPosition());
    tower->setPosition(place->getPosition());
    tower->setCurrentHealth(kTowerHealth);
    tower->setRadiusRate(place->getRateRadius());
    addUnit(tower);
    m_layer.eraseTowerPlace(place);
    m_layer.onCreateUnit(tower.get());

    BattleNotices::shared().achievement("spend_gold", cost);
    BattleNotices::shared().achievement("build_tower", 1);
    m_results.silverSpentOnTowers += cost;
    BattleStatistics::shared().level_tower_build(tower.get(), m_levelIndex, m_mode);
    return tower;
}

// Replaces the tower by a new unit one level higher, rather than changing the old one. It returns
// an empty pointer, with the old tower still standing and unpaid for, when money is short or the
// new unit cannot be created.
IntrusivePtr<Unit> GameBoard::upgradeTower(Unit* old) {
    // The old tower leaves the board and the layer below, yet its position and name are still
    // needed afterwards; this reference keeps it alive.
    const IntrusivePtr<Unit> keep(old);
    const std::string& name = old->getName();
    const unsigned level = old->getLevel() + 1;
    const int cost = BattleAccounts::shared().getTowerCost(name, static_cast<int>(level));
    if (getMoneyLevel() < cost) return {};
    IntrusivePtr<Unit> tower = buildTower(name, level, old);
    if (!tower) return {};
    // The place that gave the radius rate was erased when the tower was built, so the rate is
    // handed on from tower to tower.
    tower->setRadiusRate(old->getRadiusRate());
    tower->setLevel(level);
    tower->setMaxLevel(old->getMaxLevel());
    tower->setPosition(old->getPosition());

    eraseUnit(old);
    // The base unit may itself be a tower; without this, m_baseUnit would go on pointing at the
    // replaced one.
    if (m_baseUnit == old) m_baseUnit = tower;
    addUnit(tower);
    subMoneyLevel(cost, old->getPosition());
    m_layer.removeObject(old);

    BattleNotices& notices = BattleNotices::shared();
    notices.achievement("spend_gold", cost);
    notices.achievement("upgrade_tower", 1);
    BattleAccounts& accounts = BattleAccounts::shared();
    const std::string maxKey = "towermaxupgrade" + name;
    // Keeps the highest level reached with this tower: with 3 stored, an upgrade to level 2 leaves
    // 3.
    accounts.setInt(maxKey, std::max(accounts.getInt(maxKey, 0), static_cast<int>(level)));
    if (level == tower->getMaxLevel()) notices.achievement("upgrade_towermax", 1);
    m_results.silverSpentOnTowers += cost;
    BattleStatistics::shared().level_tower_upgrade(tower.get(), m_levelIndex, m_mode);
    notices.tutorialEvent("level_upgradetower");
    return tower;
}

// Sells the tower. When eraseUnit does not find it on the board nothing happens, so a second sale
// of the same tower pays no refund.
void GameBoard::removeTower(Unit* tower) {
    const IntrusivePtr<Unit> keep(tower);
    if (!eraseUnit(tower)) return;
    const int refund = BattleAccounts::shared().getTowerSellCost(tower->getName(), static_cast<int>(tower->getLevel()));
    TowerPlaseDef place;
    place.position = tower->getPosition();
    place.active = true;
    // The new place takes over the tower's radius rate, so the next tower built there gets the
    // same one from createTower.
    place.radius = tower->getRadiusRate();
    m_layer.addTowerPlace(place);
    tower->stopMoveSound();
    BattleAccounts::shared().change(ScoreCounter::kSilver, refund, false);
    m_layer.removeObject(tower);
    // The figure is net spending: 100 spent and 60 refunded leaves 40.
    m_results.silverSpentOnTowers -= refund;
    BattleNotices::shared().achievement("collect_gold", refund);
    BattleNotices::shared().achievement("sell_tower", 1);
    BattleStatistics::shared().level_tower_sell(tower, m_levelIndex, m_mode);
}

bool GameBoard::isTowerPlace(const engine::Vec2& position) { return m_layer.getTowerPlaceIndex(position) != -1; }
